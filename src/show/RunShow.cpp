#include "show/RunShow.h"

namespace lumiroll {

int runShow(Display& platform, Show& show, FrameObserver* observer) {
    if (!platform.openDisplay("Lumiroll?", frameWidth, frameHeight)) return 1;
    show.prepare();
    platform.presentFrame(show.frame());  // black
    show.start();
    if (observer != nullptr) observer->showStarted(show);
    int quitRequested = 0;
    while (!quitRequested) {
        show.step();
        platform.presentFrame(observer != nullptr ? observer->picture(show) : show.frame());
        quitRequested = platform.pumpMessages();
        if (observer != nullptr) {
            observer->afterFrame(platform, show);
            if (observer->finished()) quitRequested = 1;
        }
    }
    show.finish();
    platform.closeDisplay();
    return 0;
}

}  // namespace lumiroll
