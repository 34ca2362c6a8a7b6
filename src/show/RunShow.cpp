#include "show/RunShow.h"

#include "show/SceneScript.h"
#include "show/ShowSurfaces.h"
#include "effects/DotLogo.h"

namespace lumiroll {

void setUpContent(ShowObjects& show) {
    setLandscapeRamps(show.landscape);
    placeStars(show.starCloud);  // draws from the random sequence after the clouds' own points
    buildDotLogo(show.logoCloud);
    setUpRgbBars(show.rgbBars);
    setUpWhiteBars(show.whiteBars);
    setUpWobbleBar(show.wobbleBar);
    show.musicPlayer.init();
    show.musicPlayer.load(103, musicModule);
}

int runShow(Display& platform, ShowObjects& show) {
    if (!platform.openDisplay("Lumiroll?", frameWidth, frameHeight)) return 1;
    setUpContent(show);
    {
        ShowSurfaces surfaces;
        fillPixels(surfaces.frameSurface->pixels, framePixels, 0, 0);
        platform.presentFrame(surfaces.frameSurface->pixels);

        // Show millisecond 0 is the moment the music starts: nothing runs in between.
        show.musicPlayer.play();
        show.timeline.start();

        SceneScript script(show, surfaces);
        int quitRequested = 0;
        while (!quitRequested) {
            show.timeline.update();
            script.run();
            platform.presentFrame(surfaces.frameSurface->pixels);
            quitRequested = platform.pumpMessages();
        }
    }  // the work buffers and pictures are released here
    show.musicPlayer.stop();
    platform.closeDisplay();
    return 0;
}

}  // namespace lumiroll
