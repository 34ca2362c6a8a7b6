#pragma once
#include <cstdint>

#include "image/Surface.h"
#include "show/SceneTimeline.h"

namespace lumiroll {

class Show;

// The choreography: once per frame, after the timeline update, the block of every active
// scene draws into the frame in a fixed order. Every parameter is recomputed from the master
// clock, read afresh at each use.
class SceneScript {
public:
    explicit SceneScript(Show& show) : show(show) {}

    void run();

    // The bars' star latch: once the wide picture has scrolled in, stars stop wrapping.
    int32_t starsHeld = 0;
    // Off while a seek replays the frames before its time: every block still hands its state on
    // to the next frame (stars, camera, logo, latches, fade), but nothing is drawn.
    bool drawing = true;

private:
    bool active(SceneId scene) const;
    int32_t elapsed();
    // Show time since the scene's start.
    int32_t sceneTime(SceneId scene);
    void clearFrame();
    void fadedPicture(const Surface& picture, SceneId scene);
    Surface& frame();

    // The block of each scene, in the order of the table.
    void titlePicture();
    void starfield();
    void descendingFlight();
    void medley();
    void climbingFlight();
    void colouredBars();
    void wideScroller();
    void wobbleBar();
    void logoFlyingIn();
    void whiteBars();
    void logoFlyingOut();
    void endPicture();

    void drawStars();
    struct LogoAngles {
        int32_t x, y, z;
    };
    LogoAngles logoAngles();

    Show& show;
};

// (t x 256) / duration, truncated toward zero: t in 256ths of the duration. The product is a
// 32-bit shift and wraps (from t = 2^23 on), as the show's formulas have it.
int32_t in256ths(int32_t t, int32_t duration);
// value x factor / divisor, truncated toward zero; the product is formed in 64 bits and
// cannot wrap, so the result is defined for any time.
int32_t mulDivTruncated(int32_t value, int32_t factor, int32_t divisor);

// How far the stars move toward the eye in each frame of a star scene.
constexpr float starStep = 3.5f;

}  // namespace lumiroll
