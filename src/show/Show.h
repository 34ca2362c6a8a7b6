#pragma once
#include <cstdint>
#include <optional>

#include "audio/AudioLibrary.h"
#include "audio/MusicPlayer.h"
#include "effects/CopperBars.h"
#include "effects/Landscape.h"
#include "effects/Lens.h"
#include "effects/PointCloud.h"
#include "effects/WobbleBar.h"
#include "platform/Counter.h"
#include "show/Fade.h"
#include "show/SceneScript.h"
#include "show/SceneTimeline.h"
#include "show/ShowClock.h"
#include "show/ShowState.h"
#include "show/ShowSurfaces.h"
#include "show/Timer.h"

namespace lumiroll {

// The show: its long-lived objects, the content they are given once, the work surfaces and the
// step of one frame. The program, the capture tool and the tests all run it the same way:
//
//   Show show(counter, audio);  // before the display opens
//   show.prepare();             // once the display is open: content, surfaces, a black frame
//   show.start();               // the music and show millisecond 0 together
//   show.step(); ...            // one frame each
//   show.finish();              // surfaces released, music stopped
//
// Once started, a viewer may also pause it, move it to any time and start it over.
// Construct one at a time: every show draws from the one shared random sequence.
class Show {
public:
    Show(CounterSource& counter, AudioLibrary& audio);
    Show(const Show&) = delete;
    Show& operator=(const Show&) = delete;

    // The content set-up, then the work surfaces and pictures, then the frame cleared to black.
    void prepare();
    // Starts the music and, directly after it, the timeline and its master clock.
    void start();
    // One frame: the timeline update, then every active scene draws into the frame.
    void step();
    // Releases the work surfaces and pictures, then stops the music.
    void finish();

    // A frame is not a function of its time alone: the stars move a step per frame, the camera
    // stays where it was left, latches hold. The state at a time T is defined as that of a run
    // of frames at seekFps: each frame k with (k x 1000) / seekFps < T stepped in turn (drawn or
    // not), then the frame at T drawn with every clock read returning T. This is the capture
    // tool's frame clock, so at its frame times a seek gives exactly its frames.
    static constexpr int32_t seekFps = 60;
    // Where a party loop starts over and a playlist moves on: the music has ended by then.
    static constexpr int32_t lengthMs = 118000;

    // Moves a started show to `ms` (0 when below): the frames before it are stepped without
    // being drawn, the master clock reads ms from now on and the music goes there too. While
    // paused the frame at ms is drawn at once and the show stays paused; otherwise the next
    // step() draws it. Allocates nothing.
    void seekTo(int32_t ms);
    // Starts the show over from millisecond 0, music included, exactly as it started first.
    void restart();
    // Stops the master clock and the music; until resume() no frame is stepped at all.
    void pause();
    // The clock and the music go on from where they stopped.
    void resume();
    bool isPaused() const { return paused; }
    // The program's loop calls this once per iteration, whether it draws or not. A step of more
    // than longestStepMs since the last call (a suspend and resume, a debugger, a stalled
    // machine) counts as a pause of that length: the show and the music go on from where they
    // were, rather than leaping ahead. Seeks and pauses move the show's clock, not the
    // counter this watches, so they are never taken for such a step.
    void keepTime();
    static constexpr int32_t longestStepMs = 1000;
    // The show's millisecond now; it stands still while paused.
    int32_t timeMs() { return masterClock.elapsedMs(); }

    // The 320 x 240 XRGB8888 frame, between prepare() and finish().
    const uint32_t* frame() const { return workSurfaces->frameSurface->pixels; }
    ShowSurfaces& surfaces() { return *workSurfaces; }

    // What the master clock reads: the platform's counter, held or moved for pauses and seeks.
    ShowClock clock;

    // The long-lived objects, constructed in this order and destroyed in reverse. The order is
    // binding, for one random sequence is drawn through it:
    //   1. landscape  seeds the sequence with 8 and draws the terrain from it,
    //   2. starCloud  draws three numbers for each of its points,
    //   3. logoCloud  the same,
    //   4. prepare()  draws the star positions once more (setUpContent).
    // Moving one of these, or drawing anywhere before one of them, changes the terrain and
    // every star: a different show.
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

    SceneScript script{*this};

private:
    // Colours, positions and parameters given once, then the music loaded.
    void setUpContent();
    // One frame, whatever the pause.
    void runFrame();
    // The state of the seekFps run just before ms (see seekTo), with the clock held.
    void replayBefore(int32_t ms);

    std::optional<ShowSurfaces> workSurfaces;
    std::optional<ShowState> startState;  // as start() left it; where every replay begins
    bool paused = false;
    int64_t lastKept = 0;  // the platform's counter at the last keepTime()
    bool kept = false;
};

}  // namespace lumiroll
