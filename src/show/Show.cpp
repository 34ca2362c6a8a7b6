/*
 * Runs the show's lifecycle and its time controls. start() snapshots the state once, so restart
 * and every seek replay from the same point. A seek holds the clock, restores that snapshot, steps
 * the frames before the target at seekFps without drawing, then sets the clock to the target.
 * Pause and resume hold and release the clock and move the music to the show's time.
 */
#include "show/Show.h"

#include <algorithm>

#include "effects/DotLogo.h"
#include "platform/ResourceIds.h"
#include "show/FrameClock.h"

namespace lumiroll {

Show::Show(CounterSource& counter, AudioLibrary& audio) : clock(counter), masterClock(clock), musicPlayer(audio) {}

void Show::setUpContent() {
    setLandscapeRamps(landscape);
    placeStars(starCloud);  // the last draws from the random sequence (see the members)
    buildDotLogo(logoCloud);
    setUpRgbBars(rgbBars);
    setUpWhiteBars(whiteBars);
    setUpWobbleBar(wobbleBar);
    musicPlayer.init();
    musicPlayer.load(musicResource, musicModule);
}

void Show::prepare() {
    setUpContent();
    workSurfaces.emplace();
    fillPixels(workSurfaces->frameSurface->pixels, framePixels, 0, 0);
}

void Show::start() {
    // Show millisecond 0 is the moment the music starts: nothing runs in between.
    musicPlayer.play();
    timeline.start();
    // Only the first start takes the snapshot; restart() restores it and calls start() again,
    // leaving the first snapshot in place.
    if (!startState) startState.emplace(*this);
}

void Show::step() {
    if (!paused) runFrame();
}

void Show::runFrame() {
    timeline.update();
    script.run();
}

void Show::replayBefore(int32_t ms) {
    clock.hold();
    startState->restore(*this);
    script.drawing = false;
    // At 60 fps, a seek to 50 ms steps frames 0, 1 and 2 (0, 16 and 33 ms), since frame 3 falls
    // exactly at 50.
    const int64_t frames = firstFrameAtOrAfter(ms, seekFps);
    for (int64_t k = 0; k < frames; ++k) {
        clock.setValue(masterClock.countAt(static_cast<int32_t>(frameTimeMs(k, seekFps))));
        runFrame();
    }
    script.drawing = true;
}

void Show::seekTo(int32_t ms) {
    if (!startState) return;
    ms = std::max(ms, 0);
    replayBefore(ms);
    clock.setValue(masterClock.countAt(ms));
    if (paused) {
        runFrame();
    } else {
        clock.release();
        musicPlayer.setPosition(ms);
    }
}

void Show::restart() {
    if (!startState) return;
    startState->restore(*this);
    paused = false;
    clock.release();
    start();
}

void Show::pause() {
    if (paused) return;
    paused = true;
    clock.hold();
    musicPlayer.pause();
}

void Show::resume() {
    if (!paused) return;
    paused = false;
    clock.release();
    musicPlayer.setPosition(timeMs());
    musicPlayer.resume();
}

void Show::keepTime() {
    const int64_t now = clock.sourceValue();
    const int64_t step = now - lastKept;
    // The first call only records the counter; afterwards, a gap of more than 1000 ms in counter
    // ticks counts as a jump.
    const bool jumped = kept && step > msToTicks(longestStepMs, clock.counterFrequency());
    lastKept = now;
    kept = true;
    // A paused show's clock stands still anyway, and its music follows it on resume().
    if (!jumped || paused || !startState) return;
    clock.leaveOut(step);
    musicPlayer.setPosition(timeMs());
}

void Show::finish() {
    workSurfaces.reset();
    musicPlayer.stop();
}

}  // namespace lumiroll
