#include "viewer/FramePacer.h"

#include <utility>

namespace lumiroll {

FramePacer::FramePacer(CounterSource& counter, int32_t maxFps, Sleep sleep)
    : counter(counter),
      frequency(counter.counterFrequency()),
      maxFps(maxFps),
      period(maxFps > 0 ? frequency / maxFps : 0),
      sleep(std::move(sleep)) {}

void FramePacer::frameDone() {
    if (period <= 0) return;
    const int64_t presented = counter.counterValue();

    // While a vsync claim is judged the display alone sets the pace. It is trusted when its
    // frames came at 59 to 61 a second and the cap asks for no fewer than that.
    if (vsyncClaimed && !vsyncJudged) {
        if (probeFrames == 0) probeStart = presented;
        if (probeFrames < vsyncProbeFrames) {
            ++probeFrames;
            return;
        }
        const int64_t span = presented - probeStart;
        const int64_t frames = int64_t{vsyncProbeFrames} * frequency;
        vsyncTrusted = span * 59 <= frames && frames <= span * 61 && maxFps >= 59;
        vsyncJudged = true;
        probeStart = presented;
        probeFrames = 0;
        if (vsyncTrusted) return;
    } else if (vsyncTrusted) {
        // Trust stays under watch: a renderer that does not wait but was as slow as the screen
        // by chance (a busy machine, a heavy start) shows itself once its frames come faster.
        if (++probeFrames < vsyncProbeFrames) return;
        const int64_t span = presented - probeStart;
        vsyncTrusted = int64_t{vsyncProbeFrames} * frequency <= span * 61;
        probeStart = presented;
        probeFrames = 0;
        if (vsyncTrusted) return;
    }

    // Each frame is due one period after the one before, so the rate holds on average: a sleep
    // that ended late (the scheduler's doing, tens of milliseconds on a busy machine) is made
    // up by the next frames coming without a sleep. A frame more than 100 ms late (a stall, a
    // window being dragged) starts the count afresh instead of letting the next ones rush.
    if (due < 0 || presented - due > frequency / 10) due = presented;
    if (due > presented) sleep((due - presented) * 1'000'000'000 / frequency);
    due += period;
}

}  // namespace lumiroll
