#include "platform/sdl/SdlAudioLibrary.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <climits>

namespace lumiroll {

namespace {

constexpr Uint16 deviceFrames = 1024;

// ALSA reports a machine without a sound card on standard error while SDL probes it; the
// show says nothing and simply plays silently there.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

SdlAudioLibrary::~SdlAudioLibrary() { free(); }

int SdlAudioLibrary::init(int32_t outputRate) {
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
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    rate = outputRate;
    mixer.setRate(outputRate);
    return 1;  // opened paused: start() lets it run
}

AudioHandle SdlAudioLibrary::musicLoad(std::span<const uint8_t> bytes) {
    if (device == 0) return 0;
    return mixer.addModule(bytes);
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
    if (SDL_LoadWAV_RW(source, 1, &spec, &wave, &waveBytes) == nullptr) return 0;
    // Converted once at load time to the device's format, so the callback only copies.
    SDL_AudioStream* converter =
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, rate);
    AudioHandle handle = 0;
    if (converter != nullptr && waveBytes <= INT_MAX &&
        SDL_AudioStreamPut(converter, wave, static_cast<int>(waveBytes)) == 0 &&
        SDL_AudioStreamFlush(converter) == 0) {
        std::vector<int16_t> samples(size_t(SDL_AudioStreamAvailable(converter)) / 4 * 2);
        const int bytes = static_cast<int>(samples.size() * 2);
        if (SDL_AudioStreamGet(converter, samples.data(), bytes) == bytes) {
            handle = mixer.addStream(std::move(samples));
        }
    }
    SDL_FreeAudioStream(converter);
    SDL_FreeWAV(wave);
    return handle;
}

AudioHandle SdlAudioLibrary::streamCreate(std::span<const uint8_t> bytes) {
    if (device == 0 || bytes.empty() || bytes.size() > INT_MAX) return 0;
    return streamFrom(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

AudioHandle SdlAudioLibrary::streamCreate(const char* fileName) {
    if (device == 0 || fileName == nullptr) return 0;
    return streamFrom(SDL_RWFromFile(fileName, "rb"));
}

int SdlAudioLibrary::start() {
    if (device == 0) return 0;
    SDL_PauseAudioDevice(device, 0);
    return 1;
}

int SdlAudioLibrary::stop() {
    if (device == 0) return 0;
    // Takes the device lock: no callback is mixing once this returns.
    SDL_PauseAudioDevice(device, 1);
    return 1;
}

int SdlAudioLibrary::musicPlay(AudioHandle music) {
    return device == 0 ? 0 : mixer.playModule(music);
}

int SdlAudioLibrary::streamPlay(AudioHandle stream, int flush) {
    return device == 0 ? 0 : mixer.playStream(stream, flush);
}

int SdlAudioLibrary::musicFree(AudioHandle music) {
    return device == 0 ? 0 : mixer.remove(music, true);
}

int SdlAudioLibrary::streamFree(AudioHandle stream) {
    return device == 0 ? 0 : mixer.remove(stream, false);
}

int SdlAudioLibrary::free() {
    if (device == 0) return 0;
    // Closing waits for the audio thread to finish; after that nothing mixes.
    SDL_CloseAudioDevice(device);
    device = 0;
    mixer.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 1;
}

void SDLCALL SdlAudioLibrary::fillBuffer(void* self, Uint8* buffer, int length) {
    static_cast<SdlAudioLibrary*>(self)->mixer.mix(reinterpret_cast<int16_t*>(buffer),
                                                   static_cast<size_t>(length) / 4);
}

}  // namespace lumiroll
