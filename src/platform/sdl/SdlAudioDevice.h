#pragma once
#include <SDL.h>

#include "platform/AudioDevice.h"

namespace lumiroll {

// Audio output on Linux: one SDL audio device, 16-bit stereo, whose callback pulls from the
// core's mixer on SDL's audio thread.
class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int open(int32_t rate, SampleSource& source) override;
    int start() override;
    int pause() override;
    int close() override;
    // SDL tells nothing of the hardware's own buffer: taken as the one buffer SDL fills ahead.
    size_t queuedFrames() const override { return device != 0 ? bufferFrames : 0; }
    // SDL disables a device that went away (and posts SDL_AUDIODEVICEREMOVED for it): it then
    // reads as stopped, neither playing nor paused.
    bool lost() const override { return device != 0 && SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED; }

private:
    static void SDLCALL fillBuffer(void* self, Uint8* buffer, int length);

    SDL_AudioDeviceID device = 0;
    size_t bufferFrames = 0;
    SampleSource* source = nullptr;
};

}  // namespace lumiroll
