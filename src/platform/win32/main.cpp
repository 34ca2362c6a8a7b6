#include <windows.h>

#include <memory>

#include "audio/MixingAudioLibrary.h"
#include "platform/win32/WaveOutAudioDevice.h"
#include "show/RunShow.h"
#include "platform/win32/PerformanceCounter.h"
#include "platform/win32/Win32Display.h"

// No command line, no show command: the show is always the same.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace lumiroll;
    PerformanceCounter counter;
    WaveOutAudioDevice audioDevice;
    MixingAudioLibrary audio(audioDevice);
    // Built before the display opens, as the show's objects always are: the terrain and the
    // stars come out the same on every run. Destroyed in reverse; the music player frees the
    // audio library.
    const auto show = std::make_unique<Show>(counter, audio);
    Win32Display platform;
    return runShow(platform, *show);
}
