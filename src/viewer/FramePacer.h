#pragma once
#include <cstdint>
#include <functional>

#include "platform/Counter.h"

namespace lumiroll {

// Caps the presented frames at a rate by sleeping until each frame's turn, never by spinning.
// A display that claims to wait for the vertical blank is trusted only once the first frames'
// intervals show it, and only while later frames keep to it: software renderers accept vsync
// and then do not wait at all.
class FramePacer {
public:
    // Sleeps the calling thread for about this many nanoseconds.
    using Sleep = std::function<void(int64_t nanoseconds)>;

    // maxFps 0 leaves the frames uncapped.
    FramePacer(CounterSource& counter, int32_t maxFps, Sleep sleep);

    // Tells the pacer that presentation claims to wait for the vertical blank.
    void presentationClaimsVsync() { vsyncClaimed = true; }
    // Call once after each presented frame: waits until the next frame is due.
    void frameDone();

    // Whether the display's vsync paces the frames (else the sleeping cap does, if any).
    bool pacedByVsync() const { return vsyncTrusted; }

    // Frames measured before the vsync claim is judged.
    static constexpr int vsyncProbeFrames = 30;

private:
    CounterSource& counter;
    const int64_t frequency;
    const int32_t maxFps;
    const int64_t period;  // counter ticks per frame; 0 uncapped
    Sleep sleep;
    int64_t due = -1;  // when the next frame may be presented
    bool vsyncClaimed = false;
    bool vsyncJudged = false;
    bool vsyncTrusted = false;
    int probeFrames = 0;  // frames since probeStart, while vsync is judged or trusted
    int64_t probeStart = 0;
};

}  // namespace lumiroll
