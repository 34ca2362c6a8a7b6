/*
 * Drives one show from opening the display to closing it: prepare, present a black frame, start,
 * then loop keepTime, step, present and pump events until a quit or the observer finishes. While
 * the window is hidden, the loop only waits and pumps events, so the clock and the music run on
 * with nothing drawn.
 */
#include "show/RunShow.h"

namespace lumiroll {

namespace {

// Short enough that --exit-at-end and --loop keep their time while hidden, far below the step
// that counts as a pause.
constexpr int32_t hiddenWaitMs = 100;

}  // namespace

int runShow(Display& platform, Show& show, FrameObserver* observer) {
    if (!platform.openDisplay("Lumiroll?", frameWidth, frameHeight)) return 1;
    show.prepare();
    platform.presentFrame(show.frame());  // black
    show.start();
    if (observer != nullptr) observer->showStarted(show);
    int quitRequested = 0;
    while (!quitRequested) {
        show.keepTime();
        if (platform.isHidden()) {
            platform.waitForMessages(hiddenWaitMs);
            quitRequested = platform.pumpMessages();
            if (observer != nullptr) {
                observer->whileHidden(platform, show);
                if (observer->finished()) quitRequested = 1;
            }
            continue;
        }
        show.step();
        platform.presentFrame(observer != nullptr ? observer->picture(show) : show.frame());
        quitRequested = platform.pumpMessages();
        if (observer != nullptr) {
            observer->afterFrame(platform, show);
            if (observer->finished()) quitRequested = 1;
        }
    }
    // Taken before teardown so the exit code reflects how the loop ended: any lost reason gives 1.
    const bool lost = !platform.lostReason().empty();
    show.finish();
    platform.closeDisplay();
    return lost ? 1 : 0;
}

}  // namespace lumiroll
