#pragma once
#include <cstdint>
#include <memory>

#include "audio/SilentAudioLibrary.h"
#include "platform/Counter.h"
#include "show/Show.h"

namespace lumiroll {

// A clock that reads whatever millisecond it was set to, however often it is read.
class VirtualCounter final : public CounterSource {
public:
    int64_t counterValue() override { return ms; }
    int64_t counterFrequency() override { return 1000; }
    int64_t ms = 0;
};

// The show as the program runs it, but on a virtual clock and without a display or sound.
// Construct one at a time: the show draws from the one shared random sequence.
class CaptureShow {
public:
    CaptureShow();
    CaptureShow(const CaptureShow&) = delete;
    CaptureShow& operator=(const CaptureShow&) = delete;

    // Runs one frame with every clock read returning `ms`. Times must not go backwards.
    void renderAt(int32_t ms);
    // Before the first frame: the show as a run at its seek rate has it just before `ms`,
    // without drawing; the next frames are rendered from ms on.
    void skipTo(int32_t ms);
    // The 320 x 240 XRGB8888 frame.
    const uint32_t* frame() const { return show->frame(); }

private:
    VirtualCounter counter;
    SilentAudioLibrary audio;
    std::unique_ptr<Show> show;
};

}  // namespace lumiroll
