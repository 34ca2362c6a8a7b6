/*
 * Drives the show: opens the display, allocates frame and fade surfaces, shows the filled frame
 * once, loops timeline update, present and event pump until quit, then frees both surfaces and
 * closes the display.
 */
#include "driver/RunShow.h"

#include "driver/SceneTimeline.h"
#include "image/Surface.h"

namespace lumiroll {

int runShow(Platform& platform, Timer& masterClock) {
    // A failed open returns 1 before anything is allocated, so there is nothing to free.
    if (!platform.openDisplay("Lumiroll?", frameWidth, frameHeight)) return 1;

    Surface* frameSurface = newSurface(frameWidth, frameHeight, 32, allocatePixels(framePixels));
    Surface* fadeSurface = newSurface(frameWidth, frameHeight, 32, allocatePixels(framePixels));

    fillPixels(frameSurface->pixels, framePixels, 0, 0);
    platform.presentFrame(frameSurface->pixels);

    SceneTimeline timeline(masterClock);
    timeline.start();
    int quitRequested = 0;
    while (!quitRequested) {
        timeline.update();
        platform.presentFrame(frameSurface->pixels);
        quitRequested = platform.pumpMessages();
    }

    freeSurface(fadeSurface);
    freeSurface(frameSurface);
    platform.closeDisplay();
    return 0;
}

}  // namespace lumiroll
