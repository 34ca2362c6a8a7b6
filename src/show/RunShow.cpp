#include "show/RunShow.h"

namespace lumiroll {

int runShow(Display& platform, Show& show, FrameObserver* observer) {
    if (openShow(platform, show) != 0) return 1;
    startShow(show, observer);
    while (showFrame(platform, show, observer)) {
    }
    closeShow(platform, show);
    return 0;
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
    show.step();
    platform.presentFrame(observer != nullptr ? observer->picture(show) : show.frame());
    int quitRequested = platform.pumpMessages();
    if (observer != nullptr) {
        observer->afterFrame(platform, show);
        if (observer->finished()) quitRequested = 1;
    }
    return !quitRequested;
}

void closeShow(Display& platform, Show& show) {
    show.finish();
    platform.closeDisplay();
}

}  // namespace lumiroll
