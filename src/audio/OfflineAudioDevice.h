#pragma once
#include "platform/AudioDevice.h"

namespace lumiroll {

// An audio device without hardware or thread of its own, for rendering ahead of time: it opens
// at any positive rate, and its owner pulls what it plays with render(). The capture tool
// writes the show's music through it, and the tests listen to the mixer with it.
class OfflineAudioDevice final : public AudioDevice {
public:
    int open(int32_t rate, SampleSource& source) override;
    int start() override;
    int pause() override;
    int close() override;

    // The next `frames` frames of interleaved 16-bit stereo as a device would play them: the
    // source's while started, silence while paused or closed.
    void render(int16_t* out, size_t frames);

private:
    SampleSource* source = nullptr;
    bool started = false;
};

}  // namespace lumiroll
