/*
 * Plays modules and WAV streams through one waveOut device. init opens the device paused, prepares
 * four buffers over one sample vector, and starts a mixing thread that waits on the device's event
 * and refills each finished buffer from the mixer. start and stop resume and pause the device.
 * Loading, playing and freeing pass to the mixer, and each answers 0 while no device is open. free
 * stops the thread before resetting and closing the device, then clears the mixer, so init can
 * succeed again.
 */
#include "platform/win32/WaveOutAudioLibrary.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>

#include "audio/WavDecoder.h"

namespace lumiroll {

namespace {

// A file that cannot be opened gives an empty vector, which is passed on like any other bytes.
std::vector<uint8_t> readFile(const char* fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// free does nothing and returns 0 when init never succeeded.
WaveOutAudioLibrary::~WaveOutAudioLibrary() { free(); }

int WaveOutAudioLibrary::init(int32_t outputRate) {
    // A second init while open, or a rate of zero or less, is refused.
    if (device != nullptr || outputRate <= 0) return 0;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = static_cast<DWORD>(outputRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    bufferDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (bufferDone == nullptr) return 0;
    // No sound card (or none that takes the format): the show goes on without sound.
    if (waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(bufferDone), 0,
                    CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        // Left null so every other method keeps answering 0.
        device = nullptr;
        CloseHandle(bufferDone);
        bufferDone = nullptr;
        return 0;
    }
    // Held until start(): the buffers queue up but nothing sounds.
    waveOutPause(device);
    // Kept for streamCreate, which decodes WAV files to this output rate.
    rate = outputRate;
    mixer.setRate(outputRate);

    // Interleaved stereo, two samples per frame: 4 × 1024 × 2 = 8192 samples, each buffer 4096
    // bytes.
    bufferMemory.assign(bufferCount * bufferFrames * 2, 0);
    for (size_t i = 0; i < bufferCount; ++i) {
        WAVEHDR& header = headers[i];
        header = {};
        header.lpData = reinterpret_cast<LPSTR>(bufferMemory.data() + i * bufferFrames * 2);
        header.dwBufferLength = bufferFrames * 4;
        waveOutPrepareHeader(device, &header, sizeof(header));
        header.dwFlags |= WHDR_DONE;  // free for the mixer to fill
    }
    quitting = false;
    mixingThread = std::thread(&WaveOutAudioLibrary::run, this);
    // Signalled once by hand so the thread's first wait returns at once and queues all four
    // buffers.
    SetEvent(bufferDone);
    return 1;
}

// The mixing thread: every buffer the device has finished with is refilled and queued again.
void WaveOutAudioLibrary::run() {
    while (true) {
        // The event resets itself, so one wake may stand for several finished buffers; every
        // header is checked.
        WaitForSingleObject(bufferDone, INFINITE);
        if (quitting) return;
        for (WAVEHDR& header : headers) {
            if (!(header.dwFlags & WHDR_DONE)) continue;
            // Cleared before the write, so the buffer is not refilled until the device marks it
            // done again.
            header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
            mixer.mix(reinterpret_cast<int16_t*>(header.lpData), bufferFrames);
            waveOutWrite(device, &header, sizeof(header));
        }
    }
}

AudioHandle WaveOutAudioLibrary::musicLoad(std::span<const uint8_t> bytes) {
    if (device == nullptr) return 0;
    return mixer.addModule(bytes);
}

AudioHandle WaveOutAudioLibrary::musicLoad(const char* fileName) {
    if (device == nullptr || fileName == nullptr) return 0;
    return musicLoad(readFile(fileName));
}

AudioHandle WaveOutAudioLibrary::streamCreate(std::span<const uint8_t> bytes) {
    if (device == nullptr) return 0;
    return mixer.addStream(decodeWav(bytes, rate));
}

AudioHandle WaveOutAudioLibrary::streamCreate(const char* fileName) {
    if (device == nullptr || fileName == nullptr) return 0;
    return streamCreate(readFile(fileName));
}

int WaveOutAudioLibrary::start() {
    if (device == nullptr) return 0;
    waveOutRestart(device);
    return 1;
}

int WaveOutAudioLibrary::stop() {
    if (device == nullptr) return 0;
    // Silent at once; what is queued waits for the next start.
    waveOutPause(device);
    return 1;
}

int WaveOutAudioLibrary::musicPlay(AudioHandle music) {
    return device == nullptr ? 0 : mixer.playModule(music);
}

int WaveOutAudioLibrary::streamPlay(AudioHandle stream, int flush) {
    return device == nullptr ? 0 : mixer.playStream(stream, flush);
}

int WaveOutAudioLibrary::musicFree(AudioHandle music) {
    return device == nullptr ? 0 : mixer.remove(music, true);
}

int WaveOutAudioLibrary::streamFree(AudioHandle stream) {
    return device == nullptr ? 0 : mixer.remove(stream, false);
}

int WaveOutAudioLibrary::free() {
    if (device == nullptr) return 0;
    // The thread is joined before the reset, so it cannot queue a buffer while the headers are
    // being unprepared.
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
    // Every module and stream loaded goes with the device.
    mixer.clear();
    return 1;
}

}  // namespace lumiroll
