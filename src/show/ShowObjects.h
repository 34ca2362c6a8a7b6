#pragma once
#include "audio/AudioLibrary.h"
#include "audio/MusicPlayer.h"
#include "show/Fade.h"
#include "show/SceneTimeline.h"
#include "show/Timer.h"
#include "effects/CopperBars.h"
#include "effects/Landscape.h"
#include "effects/Lens.h"
#include "effects/PointCloud.h"
#include "effects/WobbleBar.h"

namespace lumiroll {

// The show's long-lived objects. Members are constructed in declaration order and destroyed
// in reverse, and that order is binding: the landscape seeds the shared random sequence and
// draws the terrain from it, then starCloud and logoCloud draw their points, and the content
// set-up draws the star positions last. Every run therefore shows the same terrain and stars.
struct ShowObjects {
    ShowObjects(CounterSource& counter, AudioLibrary& audio)
        : masterClock(counter), musicPlayer(audio) {}

    Timer masterClock;
    SceneTimeline timeline{masterClock};  // the scene table, started with the music
    Fade fade;
    MusicPlayer musicPlayer;
    Landscape landscape;
    CopperBars rgbBars;
    CopperBars whiteBars;
    WobbleBar wobbleBar;
    Lens lens{30, 240};
    PointCloud starCloud{500};
    PointCloud logoCloud{300};
};

// Colours, positions and parameters given once before the show starts, then the music loaded.
void setUpContent(ShowObjects& show);

}  // namespace lumiroll
