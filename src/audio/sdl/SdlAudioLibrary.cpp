/*
 * Implements the audio library over one SDL output device: init opens it paused with fillBuffer as
 * its callback, and loads turn bytes or files into Voices, libopenmpt modules or WAV data
 * converted once to the device format, each given a handle by add(). Play and free calls find a
 * voice by handle and kind under the device lock, while the callback on SDL's audio thread mixes
 * every playing voice into the device buffer. free() closes the device and quits the audio
 * subsystem; the destructor calls it.
 */
#include "audio/sdl/SdlAudioLibrary.h"

#include <alsa/asoundlib.h>
#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <climits>

namespace lumiroll {

namespace {

// Frames per device buffer asked for; SDL may grant another size, and the granted one sizes
// scratch.
constexpr Uint16 deviceFrames = 1024;

// Holds SDL's device lock for a scope, so the callback cannot run while voices change.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device(device) { SDL_LockAudioDevice(device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device;
};

// ALSA reports a machine without a sound card on standard error while SDL probes it; the
// show says nothing and simply plays silently there.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SdlAudioLibrary::ModuleDeleter::operator()(openmpt_module* module) const {
    openmpt_module_destroy(module);
}

SdlAudioLibrary::~SdlAudioLibrary() { free(); }

int SdlAudioLibrary::init(int32_t outputRate) {
    // A second init is refused while a device is open.
    if (device != 0) return 0;
    snd_lib_error_set_handler(ignoreAlsaError);
    // No sound server, no sound card: the show goes on without sound.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec wanted{};
    wanted.freq = outputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = deviceFrames;
    wanted.callback = fillBuffer;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // SDL converts to whatever the hardware wants; the callback always sees the wanted format.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        // Undoes the subsystem init above when no device opens.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    rate = outputRate;
    // Sized from the granted buffer, so mix() usually renders each voice in a single pass.
    scratch.assign(size_t{obtained.samples} * 2, 0);
    return 1;  // opened paused: start() lets it run
}

AudioHandle SdlAudioLibrary::add(Voice voice) {
    DeviceLock lock(device);
    voice.handle = ++lastHandle;
    // When the counter comes round to 0 it is bumped once more, so 0 stays free to mean refused.
    if (voice.handle == 0) voice.handle = ++lastHandle;
    voices.push_back(std::move(voice));
    return voices.back().handle;
}

AudioHandle SdlAudioLibrary::musicLoad(std::span<const uint8_t> bytes) {
    // Without a device every load returns 0.
    if (device == 0 || bytes.empty()) return 0;
    openmpt_module* module = openmpt_module_create_from_memory2(
        bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
        nullptr, nullptr, nullptr, nullptr);
    if (module == nullptr) return 0;
    Voice voice;
    voice.module.reset(module);
    // Undithered output renders the same every time; at the end the module falls silent.
    openmpt_module_ctl_set_integer(module, "dither", 0);
    openmpt_module_ctl_set_text(module, "play.at_end", "stop");
    return add(std::move(voice));
}

AudioHandle SdlAudioLibrary::musicLoad(const char* fileName) {
    if (device == 0 || fileName == nullptr) return 0;
    size_t size = 0;
    void* data = SDL_LoadFile(fileName, &size);
    if (data == nullptr) return 0;
    const AudioHandle handle = musicLoad({static_cast<const uint8_t*>(data), size});
    SDL_free(data);
    return handle;
}

AudioHandle SdlAudioLibrary::streamFrom(SDL_RWops* source) {
    if (source == nullptr) return 0;
    SDL_AudioSpec spec{};
    Uint8* wave = nullptr;
    Uint32 waveBytes = 0;
    // Passing 1 makes SDL close the source itself.
    if (SDL_LoadWAV_RW(source, 1, &spec, &wave, &waveBytes) == nullptr) return 0;
    // Converted once at load time to the device's format, so the callback only copies.
    SDL_AudioStream* converter =
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, rate);
    AudioHandle handle = 0;
    if (converter != nullptr && waveBytes <= INT_MAX &&
        SDL_AudioStreamPut(converter, wave, static_cast<int>(waveBytes)) == 0 &&
        SDL_AudioStreamFlush(converter) == 0) {
        Voice voice;
        // Whole 4-byte stereo frames only: 10 bytes available give 2 frames, 4 samples, 8 bytes
        // read.
        voice.samples.resize(size_t(SDL_AudioStreamAvailable(converter)) / 4 * 2);
        const int bytes = static_cast<int>(voice.samples.size() * 2);
        // A short read refuses the stream rather than keep part of it.
        if (SDL_AudioStreamGet(converter, voice.samples.data(), bytes) == bytes) {
            handle = add(std::move(voice));
        }
    }
    SDL_FreeAudioStream(converter);
    SDL_FreeWAV(wave);
    return handle;
}

AudioHandle SdlAudioLibrary::streamCreate(std::span<const uint8_t> bytes) {
    // The size must fit the int that SDL_RWFromConstMem takes.
    if (device == 0 || bytes.empty() || bytes.size() > INT_MAX) return 0;
    return streamFrom(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

AudioHandle SdlAudioLibrary::streamCreate(const char* fileName) {
    if (device == 0 || fileName == nullptr) return 0;
    return streamFrom(SDL_RWFromFile(fileName, "rb"));
}

int SdlAudioLibrary::start() {
    if (device == 0) return 0;
    // 0 unpauses: the callback starts being called.
    SDL_PauseAudioDevice(device, 0);
    return 1;
}

int SdlAudioLibrary::stop() {
    if (device == 0) return 0;
    // Takes the device lock: no callback is mixing once this returns.
    SDL_PauseAudioDevice(device, 1);
    return 1;
}

std::vector<SdlAudioLibrary::Voice>::iterator SdlAudioLibrary::findVoice(AudioHandle handle,
                                                                       bool isModule) {
    return std::find_if(voices.begin(), voices.end(), [handle, isModule](const Voice& voice) {
        // A handle matches only a voice of the asked kind, so a stream handle given to musicPlay
        // finds nothing.
        return voice.handle == handle && (voice.module != nullptr) == isModule;
    });
}

template <typename Change>
int SdlAudioLibrary::withVoice(AudioHandle handle, bool isModule, Change change) {
    if (device == 0 || handle == 0) return 0;
    DeviceLock lock(device);
    const auto voice = findVoice(handle, isModule);
    if (voice == voices.end()) return 0;
    change(*voice);
    return 1;
}

int SdlAudioLibrary::musicPlay(AudioHandle music) {
    return withVoice(music, true, [](Voice& voice) {
        // Rewinding to 0 seconds makes play always start from the beginning.
        openmpt_module_set_position_seconds(voice.module.get(), 0.0);
        voice.playing = true;
    });
}

int SdlAudioLibrary::streamPlay(AudioHandle stream, int flush) {
    return withVoice(stream, false, [flush](Voice& voice) {
        // Without flush a stream resumes where it stopped; after playing to its end that is its
        // last frame, so it falls silent again at once.
        if (flush) voice.position = 0;
        voice.playing = true;
    });
}

int SdlAudioLibrary::remove(AudioHandle handle, bool isModule) {
    if (device == 0 || handle == 0) return 0;
    Voice removed;
    {
        DeviceLock lock(device);
        const auto voice = findVoice(handle, isModule);
        if (voice == voices.end()) return 0;
        removed = std::move(*voice);
        voices.erase(voice);
    }
    return 1;  // the module is destroyed here, outside the lock
}

int SdlAudioLibrary::musicFree(AudioHandle music) { return remove(music, true); }

int SdlAudioLibrary::streamFree(AudioHandle stream) { return remove(stream, false); }

int SdlAudioLibrary::free() {
    if (device == 0) return 0;
    // Closing waits for the audio thread to finish; after that nothing reads the voices.
    SDL_CloseAudioDevice(device);
    device = 0;
    voices.clear();
    scratch.clear();
    // Balances the SDL_InitSubSystem of a successful init.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 1;
}

void SDLCALL SdlAudioLibrary::fillBuffer(void* self, Uint8* buffer, int length) {
    // length is in bytes and each stereo frame of two 16-bit samples is 4 bytes, so 4096 bytes
    // make 1024 frames.
    static_cast<SdlAudioLibrary*>(self)->mix(reinterpret_cast<int16_t*>(buffer),
                                             static_cast<size_t>(length) / 4);
}

size_t SdlAudioLibrary::render(Voice& voice, int16_t* out, size_t frames) {
    if (voice.module != nullptr) {
        // libopenmpt returns the frames it wrote; with play.at_end set to stop it writes fewer at
        // the end, then none.
        return openmpt_module_read_interleaved_stereo(voice.module.get(), rate, frames, out);
    }
    // position never passes samples.size() / 2, so available cannot go below 0.
    const size_t available = voice.samples.size() / 2 - voice.position;
    const size_t count = std::min(frames, available);
    std::copy_n(voice.samples.data() + voice.position * 2, count * 2, out);
    voice.position += count;
    return count;
}

// Runs on SDL's audio thread with the device lock held.
void SdlAudioLibrary::mix(int16_t* out, size_t frames) {
    std::fill_n(out, frames * 2, int16_t{0});
    const size_t chunkFrames = scratch.size() / 2;
    // With no scratch buffer the voices are left untouched and the output stays silent.
    if (chunkFrames == 0) return;
    for (Voice& voice : voices) {
        // A device buffer larger than scratch is mixed in several chunks: a 2048-frame buffer with
        // a 1024-frame scratch takes two.
        for (size_t done = 0; voice.playing && done < frames;) {
            const size_t wanted = std::min(frames - done, chunkFrames);
            const size_t rendered = render(voice, scratch.data(), wanted);
            int16_t* target = out + done * 2;
            for (size_t i = 0; i < rendered * 2; ++i) {
                // Summed in 32 bits, then clamped, so two loud voices saturate instead of
                // wrapping.
                target[i] = static_cast<int16_t>(
                    std::clamp(int32_t{target[i]} + scratch[i], int32_t{INT16_MIN}, int32_t{INT16_MAX}));
            }
            if (rendered < wanted) voice.playing = false;  // played to its end
            done += rendered;
        }
    }
}

}  // namespace lumiroll
