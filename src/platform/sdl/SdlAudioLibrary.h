#pragma once
#include <SDL.h>

#include "audio/AudioLibrary.h"
#include "audio/VoiceMixer.h"

namespace lumiroll {

// The audio library on Linux: libopenmpt renders modules, SDL's WAV loader reads streams, and
// one SDL audio device (16-bit stereo) plays the sum of whatever is playing. The device's
// callback runs on SDL's audio thread and mixes the voices under the mixer's lock.
class SdlAudioLibrary final : public AudioLibrary {
public:
    SdlAudioLibrary() = default;
    ~SdlAudioLibrary() override;
    SdlAudioLibrary(const SdlAudioLibrary&) = delete;
    SdlAudioLibrary& operator=(const SdlAudioLibrary&) = delete;

    int init(int32_t rate) override;
    AudioHandle musicLoad(std::span<const uint8_t> bytes) override;
    AudioHandle musicLoad(const char* fileName) override;
    AudioHandle streamCreate(std::span<const uint8_t> bytes) override;
    AudioHandle streamCreate(const char* fileName) override;
    int start() override;
    int stop() override;
    int musicPlay(AudioHandle music) override;
    int streamPlay(AudioHandle stream, int flush) override;
    int musicFree(AudioHandle music) override;
    int streamFree(AudioHandle stream) override;
    int free() override;

private:
    static void SDLCALL fillBuffer(void* self, Uint8* buffer, int length);
    AudioHandle streamFrom(SDL_RWops* source);

    SDL_AudioDeviceID device = 0;
    int32_t rate = 0;
    VoiceMixer mixer;
};

}  // namespace lumiroll
