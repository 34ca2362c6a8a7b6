#include "platform/sdl/SdlAudioDevice.h"

#include <alsa/asoundlib.h>

namespace lumiroll {

namespace {

constexpr Uint16 deviceFrames = 1024;

// ALSA reports a machine without a sound card on standard error while SDL probes it; the
// show says nothing and simply plays silently there.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() { close(); }

int SdlAudioDevice::open(int32_t rate, SampleSource& sampleSource) {
    if (device != 0 || rate <= 0) return 0;
    snd_lib_error_set_handler(ignoreAlsaError);
    // No sound server, no sound card: the show goes on without sound.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = deviceFrames;
    wanted.callback = fillBuffer;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    source = &sampleSource;
    // SDL converts to whatever the hardware wants; the callback always sees the wanted format.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        source = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    bufferFrames = obtained.samples;
    return 1;  // opened paused: start() lets it run
}

int SdlAudioDevice::start() {
    if (device == 0) return 0;
    SDL_PauseAudioDevice(device, 0);
    return 1;
}

int SdlAudioDevice::pause() {
    if (device == 0) return 0;
    // Takes the device lock: no callback is running once this returns.
    SDL_PauseAudioDevice(device, 1);
    return 1;
}

int SdlAudioDevice::close() {
    if (device == 0) return 0;
    // Closing waits for the audio thread to finish; after that nothing pulls.
    SDL_CloseAudioDevice(device);
    device = 0;
    source = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 1;
}

void SDLCALL SdlAudioDevice::fillBuffer(void* self, Uint8* buffer, int length) {
    static_cast<SdlAudioDevice*>(self)->source->fill(reinterpret_cast<int16_t*>(buffer),
                                                     static_cast<size_t>(length) / 4);
}

}  // namespace lumiroll
