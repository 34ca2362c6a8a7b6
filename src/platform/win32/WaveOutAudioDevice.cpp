#include "platform/win32/WaveOutAudioDevice.h"

namespace lumiroll {

WaveOutAudioDevice::~WaveOutAudioDevice() { close(); }

int WaveOutAudioDevice::open(int32_t rate, SampleSource& sampleSource) {
    if (device != nullptr || rate <= 0) return 0;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = static_cast<DWORD>(rate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    bufferDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (bufferDone == nullptr) return 0;
    // No sound card (or none that takes the format): the show goes on without sound.
    if (waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(bufferDone), 0,
                    CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        device = nullptr;
        CloseHandle(bufferDone);
        bufferDone = nullptr;
        return 0;
    }
    // Held until start(): the buffers queue up but nothing sounds.
    waveOutPause(device);
    source = &sampleSource;

    bufferMemory.assign(bufferCount * bufferFrames * 2, 0);
    for (size_t i = 0; i < bufferCount; ++i) {
        WAVEHDR& header = headers[i];
        header = {};
        header.lpData = reinterpret_cast<LPSTR>(bufferMemory.data() + i * bufferFrames * 2);
        header.dwBufferLength = bufferFrames * 4;
        waveOutPrepareHeader(device, &header, sizeof(header));
        header.dwFlags |= WHDR_DONE;  // free for the mixing thread to fill
    }
    quitting = false;
    mixingThread = std::thread(&WaveOutAudioDevice::run, this);
    SetEvent(bufferDone);
    return 1;
}

// The mixing thread: every buffer the device has finished with is refilled and queued again.
void WaveOutAudioDevice::run() {
    while (true) {
        WaitForSingleObject(bufferDone, INFINITE);
        if (quitting) return;
        for (WAVEHDR& header : headers) {
            if (!(header.dwFlags & WHDR_DONE)) continue;
            header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
            source->fill(reinterpret_cast<int16_t*>(header.lpData), bufferFrames);
            waveOutWrite(device, &header, sizeof(header));
        }
    }
}

int WaveOutAudioDevice::start() {
    if (device == nullptr) return 0;
    waveOutRestart(device);
    return 1;
}

int WaveOutAudioDevice::pause() {
    if (device == nullptr) return 0;
    // Silent at once; what is queued waits for the next start.
    waveOutPause(device);
    return 1;
}

int WaveOutAudioDevice::close() {
    if (device == nullptr) return 0;
    quitting = true;
    SetEvent(bufferDone);
    mixingThread.join();
    // Hands every queued buffer back, so they can be unprepared.
    waveOutReset(device);
    for (WAVEHDR& header : headers) waveOutUnprepareHeader(device, &header, sizeof(header));
    waveOutClose(device);
    device = nullptr;
    CloseHandle(bufferDone);
    bufferDone = nullptr;
    source = nullptr;
    return 1;
}

}  // namespace lumiroll
