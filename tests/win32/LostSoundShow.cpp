// lumiroll_lost_sound.exe [OPTION]...: the Windows program on the real waveOut device, which is
// removed 3 s after it was first opened: from then on that device refuses every buffer, as
// Windows' waveOut does once its device has gone. A device opened after that is the new
// default output, and works.
#include <windows.h>

#include "platform/win32/WaveOutAudioDevice.h"
#include "platform/win32/WindowsProgram.h"

namespace {

HWAVEOUT removable = nullptr;
ULONGLONG removalTime = 0;

MMRESULT WINAPI openDevice(LPHWAVEOUT device, UINT id, LPCWAVEFORMATEX format, DWORD_PTR callback, DWORD_PTR instance,
                           DWORD flags) {
    const MMRESULT result = waveOutOpen(device, id, format, callback, instance, flags);
    if (result == MMSYSERR_NOERROR && removalTime == 0) {
        removable = *device;
        removalTime = GetTickCount64() + 3000;
    }
    return result;
}

MMRESULT WINAPI writeBuffer(HWAVEOUT device, LPWAVEHDR header, UINT size) {
    if (device == removable && GetTickCount64() >= removalTime) return MMSYSERR_NODRIVER;
    return waveOutWrite(device, header, size);
}

MMRESULT WINAPI closeDevice(HWAVEOUT device) {
    if (device == removable) removable = nullptr;
    return waveOutClose(device);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    lumiroll::WaveOutCalls calls;
    calls.open = openDevice;
    calls.write = writeBuffer;
    calls.close = closeDevice;
    lumiroll::WaveOutAudioDevice audioDevice(calls);
    return lumiroll::runWindowsProgram(audioDevice);
}
