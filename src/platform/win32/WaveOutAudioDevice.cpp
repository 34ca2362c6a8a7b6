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
    HWAVEOUT opened = nullptr;
    if (calls.open(&opened, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(bufferDone), 0, CALLBACK_EVENT) !=
        MMSYSERR_NOERROR) {
        CloseHandle(bufferDone);
        bufferDone = nullptr;
        return 0;
    }
    // Held until start(): the buffers queue up but nothing sounds.
    calls.pause(opened);

    buffers = std::make_unique<Buffers>();
    for (size_t i = 0; i < bufferCount; ++i) {
        WAVEHDR& header = buffers->headers[i];
        header = {};
        header.lpData = reinterpret_cast<LPSTR>(buffers->samples[i]);
        header.dwBufferLength = bufferFrames * 4;
        if (calls.prepareHeader(opened, &header, sizeof(header)) != MMSYSERR_NOERROR) {
            for (size_t j = 0; j < i; ++j) calls.unprepareHeader(opened, &buffers->headers[j], sizeof(WAVEHDR));
            calls.close(opened);
            buffers.reset();
            CloseHandle(bufferDone);
            bufferDone = nullptr;
            return 0;
        }
        header.dwFlags |= WHDR_DONE;  // free for the mixing thread to fill
    }
    device = opened;
    source = &sampleSource;
    quitting = false;
    playing = false;
    gone = false;
    mixingThread = std::thread(&WaveOutAudioDevice::run, this);
    SetEvent(bufferDone);
    return 1;
}

// The mixing thread: every buffer the device has finished with is refilled and queued again.
// It ends when close() asks, or when the device refuses a buffer or holds on to all of them
// while it should be playing: the device has gone.
void WaveOutAudioDevice::run() {
    // The stall is counted in waits, not read off a clock: a machine that slept through one
    // wait has not seen its device stall.
    constexpr DWORD checkMilliseconds = 250;
    constexpr int stallChecks = static_cast<int>(stallMilliseconds / checkMilliseconds);
    int idleChecks = 0;
    while (true) {
        const DWORD woken = WaitForSingleObject(bufferDone, checkMilliseconds);
        if (quitting) return;
        if (woken == WAIT_TIMEOUT) {
            idleChecks = playing ? idleChecks + 1 : 0;
            if (idleChecks >= stallChecks) {
                gone = true;
                return;
            }
            continue;
        }
        for (WAVEHDR& header : buffers->headers) {
            if (!(header.dwFlags & WHDR_DONE)) continue;
            idleChecks = 0;
            header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
            source->fill(reinterpret_cast<int16_t*>(header.lpData), bufferFrames);
            if (calls.write(device, &header, sizeof(header)) != MMSYSERR_NOERROR) {
                gone = true;
                return;
            }
        }
    }
}

int WaveOutAudioDevice::start() {
    if (device == nullptr) return 0;
    playing = true;
    calls.restart(device);
    return 1;
}

int WaveOutAudioDevice::pause() {
    if (device == nullptr) return 0;
    // Silent at once; what is queued waits for the next start.
    playing = false;
    calls.pause(device);
    return 1;
}

int WaveOutAudioDevice::close() {
    if (device == nullptr) return 0;
    quitting = true;
    SetEvent(bufferDone);
    mixingThread.join();
    // Hands every queued buffer back, so they can be unprepared.
    calls.reset(device);
    bool released = true;
    for (WAVEHDR& header : buffers->headers)
        if (calls.unprepareHeader(device, &header, sizeof(header)) != MMSYSERR_NOERROR) released = false;
    if (calls.close(device) != MMSYSERR_NOERROR) released = false;
    // A driver that kept hold of a buffer may still write to it: that memory is never reused.
    if (released)
        buffers.reset();
    else
        static_cast<void>(buffers.release());
    device = nullptr;
    CloseHandle(bufferDone);
    bufferDone = nullptr;
    source = nullptr;
    playing = false;
    gone = false;
    return 1;
}

}  // namespace lumiroll
