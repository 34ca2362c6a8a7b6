#pragma once
#include <array>
#include <cstdint>

#include "platform/AudioDevice.h"

namespace lumiroll {

// Audio output in the page: an AudioContext at the mixer's rate and an AudioWorklet of ours
// (lumiroll-audio.js) that plays blocks of samples posted to it. There are no threads here:
// feed(), called once per frame, pulls from the source until about queueMs are queued ahead;
// a seek drops them (discardQueued), so the music is heard at the new place at once.
// The context may only start on a user's gesture: the page makes it when the user clicks or
// presses a key (Module.lumirollAudio.unlock in index.html) and starts the show once it runs.
class WebAudioDevice final : public AudioDevice {
public:
    static constexpr int32_t queueMs = 250;

    WebAudioDevice() = default;
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    int open(int32_t rate, SampleSource& source) override;
    int start() override;
    int pause() override;
    int close() override;
    size_t queuedFrames() const override;
    void discardQueued() override;

    // Tops the queue up while started; nothing otherwise.
    void feed();

private:
    static constexpr size_t blockFrames = 1024;

    SampleSource* source = nullptr;
    int32_t rate = 0;
    bool started = false;
    std::array<int16_t, blockFrames * 2> block{};
};

}  // namespace lumiroll
