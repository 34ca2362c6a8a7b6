#include "show/Show.h"

#include "effects/DotLogo.h"
#include "platform/ResourceIds.h"

namespace lumiroll {

Show::Show(CounterSource& counter, AudioLibrary& audio) : masterClock(counter), musicPlayer(audio) {}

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
}

void Show::step() {
    timeline.update();
    script.run();
}

void Show::finish() {
    workSurfaces.reset();
    musicPlayer.stop();
}

}  // namespace lumiroll
