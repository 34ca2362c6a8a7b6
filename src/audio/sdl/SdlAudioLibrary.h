#pragma once
#include <SDL.h>

#include <memory>
#include <vector>

#include "audio/AudioLibrary.h"

struct openmpt_module;

namespace lumiroll {

// The audio library on Linux: libopenmpt renders modules, SDL's WAV loader reads streams, and
// one SDL audio device (16-bit stereo) plays the sum of whatever is playing. The device's
// callback runs on SDL's audio thread; everything it reads is changed only under the device
// lock.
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
    struct ModuleDeleter {
        void operator()(openmpt_module* module) const;
    };
    // One loaded module (module set) or stream (samples set), and where its playback stands.
    struct Voice {
        AudioHandle handle = 0;
        std::unique_ptr<openmpt_module, ModuleDeleter> module;
        std::vector<int16_t> samples;  // interleaved stereo at the device's rate
        size_t position = 0;           // next stereo frame of samples
        bool playing = false;
    };

    static void SDLCALL fillBuffer(void* self, Uint8* buffer, int length);
    void mix(int16_t* out, size_t frames);
    size_t render(Voice& voice, int16_t* out, size_t frames);
    AudioHandle add(Voice voice);
    // The voice with this handle and type, or voices.end(); the caller holds the device lock.
    std::vector<Voice>::iterator findVoice(AudioHandle handle, bool isModule);
    // Runs `change` on the voice under the device lock; 0 when there is no such voice.
    template <typename Change>
    int withVoice(AudioHandle handle, bool isModule, Change change);
    int remove(AudioHandle handle, bool isModule);
    AudioHandle streamFrom(SDL_RWops* source);

    SDL_AudioDeviceID device = 0;
    int32_t rate = 0;
    AudioHandle lastHandle = 0;
    std::vector<Voice> voices;
    std::vector<int16_t> scratch;  // one device buffer, for mixing voice by voice
};

}  // namespace lumiroll
