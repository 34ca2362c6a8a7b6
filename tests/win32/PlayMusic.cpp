// lumiroll_play.exe [FILE.wav]: the MusicPlayer on the waveOut device, in the show's order:
// init, load (resource 103 as a module, or the named WAV file as a stream), 500 ms with the
// output started but nothing playing, play for 1500 ms, stop, close. Prints what init and
// load returned; exit status 0 unless something crashed.
#include <windows.h>

#include <cstdio>

#include "audio/MixingAudioLibrary.h"
#include "audio/MusicPlayer.h"
#include "platform/win32/WaveOutAudioDevice.h"

int main(int argc, char** argv) {
    lumiroll::WaveOutAudioDevice device;
    lumiroll::MixingAudioLibrary library(device);
    lumiroll::MusicPlayer player(library);
    player.init();
    const lumiroll::AudioHandle handle =
        argc > 1 ? player.load(argv[1], 2) : player.load(103, lumiroll::musicModule);
    std::printf("loaded %u\n", handle);
    std::fflush(stdout);
    Sleep(500);
    player.play();
    Sleep(1500);
    player.stop();
    player.close();
    return 0;
}
