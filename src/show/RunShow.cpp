#include "show/RunShow.h"

namespace lumiroll {

namespace {

// Short enough that --exit-at-end and --loop keep their time while hidden, far below the step
// that counts as a pause.
constexpr int32_t hiddenWaitMs = 100;

}  // namespace

int runShow(Display& platform, Show& show, FrameObserver* observer) {
    if (openShow(platform, show) != 0) return 1;
    startShow(show, observer);
    while (showFrame(platform, show, observer)) {
    }
    return closeShow(platform, show);
}

int openShow(Display& platform, Show& show) {
    if (!platform.openDisplay("Lumiroll?", frameWidth, frameHeight)) return 1;
    show.prepare();
    platform.presentFrame(show.frame());  // black
    return 0;
}

void startShow(Show& show, FrameObserver* observer) {
    show.start();
    if (observer != nullptr) observer->showStarted(show);
}

bool showFrame(Display& platform, Show& show, FrameObserver* observer) {
    show.keepTime();
    int quitRequested;
    if (platform.isHidden()) {
        platform.waitForMessages(hiddenWaitMs);
        quitRequested = platform.pumpMessages();
        if (observer != nullptr) observer->whileHidden(platform, show);
    } else {
        show.step();
        platform.presentFrame(observer != nullptr ? observer->picture(show) : show.frame());
        quitRequested = platform.pumpMessages();
        if (observer != nullptr) observer->afterFrame(platform, show);
    }
    if (observer != nullptr && observer->finished()) quitRequested = 1;
    return !quitRequested;
}

int closeShow(Display& platform, Show& show) {
    const bool lost = !platform.lostReason().empty();
    show.finish();
    platform.closeDisplay();
    return lost ? 1 : 0;
}

}  // namespace lumiroll
