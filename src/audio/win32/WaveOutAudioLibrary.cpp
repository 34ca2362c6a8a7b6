/*
 * Implements the audio library over waveOut with a mixing thread of its own: init opens the device
 * paused, prepares a ring of buffers marked done and starts run(), which waits on an event the
 * device sets as each buffer finishes, refills every done buffer from the voices and queues it
 * again. Loads build Voices, libopenmpt modules or decoded wave samples, with handles; play and
 * free calls find them by handle and kind, all under voicesLock shared with the mixing thread.
 * free() stops the thread before the buffers are handed back and unprepared.
 */
#include "audio/win32/WaveOutAudioLibrary.h"

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>

#include "audio/WaveFile.h"

namespace lumiroll {

namespace {

std::vector<uint8_t> readFile(const char* fileName) {
    // An unreadable file yields an empty vector, which the load calls below refuse.
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

void WaveOutAudioLibrary::ModuleDeleter::operator()(openmpt_module* module) const {
    openmpt_module_destroy(module);
}

WaveOutAudioLibrary::~WaveOutAudioLibrary() { free(); }

int WaveOutAudioLibrary::init(int32_t outputRate) {
    // A second init is refused while a device is open, as is a rate of 0 or less.
    if (device != nullptr || outputRate <= 0) return 0;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = static_cast<DWORD>(outputRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    // 4 bytes per frame: at 44100 Hz that is 176400 bytes a second.
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    // Auto-reset: each wait in run() consumes one signal, and several finished buffers may share
    // one.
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
    rate = outputRate;

    bufferMemory.assign(bufferCount * bufferFrames * 2, 0);
    scratch.assign(bufferFrames * 2, 0);
    for (size_t i = 0; i < bufferCount; ++i) {
        WAVEHDR& header = headers[i];
        header = {};
        header.lpData = reinterpret_cast<LPSTR>(bufferMemory.data() + i * bufferFrames * 2);
        // dwBufferLength counts bytes: two 16-bit samples per frame.
        header.dwBufferLength = bufferFrames * 4;
        waveOutPrepareHeader(device, &header, sizeof(header));
        // Set by hand after preparing, so run() treats every buffer as finished on its first pass.
        header.dwFlags |= WHDR_DONE;  // free for the mixer to fill
    }
    quitting = false;
    mixer = std::thread(&WaveOutAudioLibrary::run, this);
    // This first signal makes run() fill and queue every buffer, and they sit in the paused device
    // until start().
    SetEvent(bufferDone);
    return 1;
}

// The mixing thread: every buffer the device has finished with is refilled and queued again.
void WaveOutAudioLibrary::run() {
    while (true) {
        WaitForSingleObject(bufferDone, INFINITE);
        // Checked after every wake, so free() stops the thread by setting quitting and signalling.
        if (quitting) return;
        for (WAVEHDR& header : headers) {
            if (!(header.dwFlags & WHDR_DONE)) continue;
            // Cleared here; the device sets it again once it has played the buffer.
            header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
            {
                std::lock_guard lock(voicesLock);
                mix(reinterpret_cast<int16_t*>(header.lpData), bufferFrames);
            }
            // Queued outside the lock, so loads and plays wait only for the mix itself.
            waveOutWrite(device, &header, sizeof(header));
        }
    }
}

AudioHandle WaveOutAudioLibrary::add(Voice voice) {
    std::lock_guard lock(voicesLock);
    voice.handle = ++lastHandle;
    // When the counter comes round to 0 it is bumped once more, so 0 stays free to mean refused.
    if (voice.handle == 0) voice.handle = ++lastHandle;
    voices.push_back(std::move(voice));
    return voices.back().handle;
}

AudioHandle WaveOutAudioLibrary::musicLoad(std::span<const uint8_t> bytes) {
    if (device == nullptr || bytes.empty()) return 0;
    openmpt_module* module =
        openmpt_module_create_from_memory2(bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr,
                                           openmpt_error_func_ignore, nullptr, nullptr, nullptr, nullptr);
    if (module == nullptr) return 0;
    Voice voice;
    voice.module.reset(module);
    // Undithered output renders the same every time; at the end the module falls silent.
    openmpt_module_ctl_set_integer(module, "dither", 0);
    openmpt_module_ctl_set_text(module, "play.at_end", "stop");
    return add(std::move(voice));
}

AudioHandle WaveOutAudioLibrary::musicLoad(const char* fileName) {
    if (device == nullptr || fileName == nullptr) return 0;
    return musicLoad(readFile(fileName));
}

AudioHandle WaveOutAudioLibrary::streamCreate(std::span<const uint8_t> bytes) {
    if (device == nullptr) return 0;
    Voice voice;
    // An empty result from decodeWave is taken as refused data.
    voice.samples = decodeWave(bytes, rate);
    if (voice.samples.empty()) return 0;
    return add(std::move(voice));
}

AudioHandle WaveOutAudioLibrary::streamCreate(const char* fileName) {
    if (device == nullptr || fileName == nullptr) return 0;
    return streamCreate(readFile(fileName));
}

int WaveOutAudioLibrary::start() {
    if (device == nullptr) return 0;
    // Releases the queued buffers, held since init or the last stop.
    waveOutRestart(device);
    return 1;
}

int WaveOutAudioLibrary::stop() {
    if (device == nullptr) return 0;
    // Silent at once; what is queued waits for the next start.
    waveOutPause(device);
    return 1;
}

std::vector<WaveOutAudioLibrary::Voice>::iterator WaveOutAudioLibrary::findVoice(AudioHandle handle,
                                                                               bool isModule) {
    return std::find_if(voices.begin(), voices.end(), [handle, isModule](const Voice& voice) {
        // A handle matches only a voice of the asked kind, so a stream handle given to musicPlay
        // finds nothing.
        return voice.handle == handle && (voice.module != nullptr) == isModule;
    });
}

template <typename Change>
int WaveOutAudioLibrary::withVoice(AudioHandle handle, bool isModule, Change change) {
    if (device == nullptr || handle == 0) return 0;
    std::lock_guard lock(voicesLock);
    const auto voice = findVoice(handle, isModule);
    if (voice == voices.end()) return 0;
    change(*voice);
    return 1;
}

int WaveOutAudioLibrary::musicPlay(AudioHandle music) {
    return withVoice(music, true, [](Voice& voice) {
        // Rewinding to 0 seconds makes play always start from the beginning.
        openmpt_module_set_position_seconds(voice.module.get(), 0.0);
        voice.playing = true;
    });
}

int WaveOutAudioLibrary::streamPlay(AudioHandle stream, int flush) {
    return withVoice(stream, false, [flush](Voice& voice) {
        // Without flush a stream resumes where it stopped; after playing to its end that is its
        // last frame, so it falls silent again at once.
        if (flush) voice.position = 0;
        voice.playing = true;
    });
}

int WaveOutAudioLibrary::remove(AudioHandle handle, bool isModule) {
    if (device == nullptr || handle == 0) return 0;
    Voice removed;
    {
        std::lock_guard lock(voicesLock);
        const auto voice = findVoice(handle, isModule);
        if (voice == voices.end()) return 0;
        removed = std::move(*voice);
        voices.erase(voice);
    }
    return 1;  // the module is destroyed here, outside the lock
}

int WaveOutAudioLibrary::musicFree(AudioHandle music) { return remove(music, true); }

int WaveOutAudioLibrary::streamFree(AudioHandle stream) { return remove(stream, false); }

int WaveOutAudioLibrary::free() {
    if (device == nullptr) return 0;
    quitting = true;
    // Wakes run() so it sees quitting; join returns once it has left.
    SetEvent(bufferDone);
    // The thread must be gone before the buffers are reset and unprepared, since it writes and
    // queues them.
    mixer.join();
    // Hands every queued buffer back, so they can be unprepared.
    waveOutReset(device);
    for (WAVEHDR& header : headers) waveOutUnprepareHeader(device, &header, sizeof(header));
    waveOutClose(device);
    device = nullptr;
    CloseHandle(bufferDone);
    bufferDone = nullptr;
    // Cleared only after the thread is joined, so no mix reads them any more.
    voices.clear();
    return 1;
}

size_t WaveOutAudioLibrary::render(Voice& voice, int16_t* out, size_t frames) {
    if (voice.module != nullptr) {
        return openmpt_module_read_interleaved_stereo(voice.module.get(), rate, frames, out);
    }
    // position never passes samples.size() / 2, so available cannot go below 0.
    const size_t available = voice.samples.size() / 2 - voice.position;
    const size_t count = std::min(frames, available);
    std::copy_n(voice.samples.data() + voice.position * 2, count * 2, out);
    voice.position += count;
    return count;
}

// On the mixing thread, with voicesLock held.
void WaveOutAudioLibrary::mix(int16_t* out, size_t frames) {
    std::fill_n(out, frames * 2, int16_t{0});
    for (Voice& voice : voices) {
        if (!voice.playing) continue;
        // scratch holds bufferFrames frames and run() always asks for that many, so one render
        // covers the whole buffer.
        const size_t rendered = render(voice, scratch.data(), frames);
        for (size_t i = 0; i < rendered * 2; ++i) {
            // Summed in 32 bits, then clamped, so two loud voices saturate instead of wrapping.
            out[i] = static_cast<int16_t>(
                std::clamp(int32_t{out[i]} + scratch[i], int32_t{INT16_MIN}, int32_t{INT16_MAX}));
        }
        if (rendered < frames) voice.playing = false;  // played to its end
    }
}

}  // namespace lumiroll
