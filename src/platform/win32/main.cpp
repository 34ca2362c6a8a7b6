/*
 * Windows entry point: hands a stack-held WaveOutAudioDevice to runWindowsProgram and returns its
 * result.
 */
#include <windows.h>

#include "platform/win32/WaveOutAudioDevice.h"
#include "platform/win32/WindowsProgram.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    lumiroll::WaveOutAudioDevice audioDevice;
    return lumiroll::runWindowsProgram(audioDevice);
}
