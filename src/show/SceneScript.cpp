/*
 * Turns the master clock into scene-relative times and fractions, and dispatches each active
 * scene's block in table order once per frame. Every elapsed() call reads the clock afresh. With
 * drawing off, blocks still update their state, and fadedPicture only stores the fade level.
 */
#include "show/SceneScript.h"

#include "show/Show.h"

namespace lumiroll {

int32_t in256ths(int32_t t, int32_t duration) {
    // Example: t = 1500 with duration 3000 gives 384000 / 3000 = 128, half of 256; a small
    // negative t before the scene's start truncates to 0.
    return static_cast<int32_t>(static_cast<uint32_t>(t) << 8) / duration;
}

int32_t mulDivTruncated(int32_t value, int32_t factor, int32_t divisor) {
    return static_cast<int32_t>(int64_t{value} * factor / divisor);
}

bool SceneScript::active(SceneId scene) const { return show.timeline.isActive(scene) != 0; }
int32_t SceneScript::elapsed() { return show.masterClock.elapsedMs(); }
int32_t SceneScript::sceneTime(SceneId scene) { return elapsed() - show.timeline.scene(scene).startMs; }
Surface& SceneScript::frame() { return *show.surfaces().frameSurface; }
void SceneScript::clearFrame() {
    // Fills framePixels pixels with black; skipped during a replay, so seeks write nothing into
    // the frame.
    if (drawing) fillPixels(frame().pixels, framePixels, 0, 0);
}

void SceneScript::run() {
    // Later blocks draw over earlier ones; each block's own test says when it clears first.
    if (active(SceneId::title)) titlePicture();
    if (active(SceneId::stars)) starfield();
    if (active(SceneId::descent)) descendingFlight();
    if (active(SceneId::medley)) medley();
    if (active(SceneId::climb)) climbingFlight();
    if (active(SceneId::bars)) colouredBars();
    if (active(SceneId::scroller)) wideScroller();
    // The white bars come before the wobble bar and the logo, which lie over them.
    if (active(SceneId::whiteBars)) whiteBars();
    if (active(SceneId::wobbleBar)) wobbleBar();
    if (active(SceneId::logoIn)) logoFlyingIn();
    if (active(SceneId::logoOut)) logoFlyingOut();
    if (active(SceneId::end)) endPicture();
}

void SceneScript::fadedPicture(const Surface& picture, SceneId scene) {
    if (!drawing) {
        // The level is still stored so the replayed state carries the fade ramp on.
        show.fade.level = fadeLevel(show.masterClock, show.timeline, scene);
        return;
    }
    showFadedPicture(picture, scene, *show.surfaces().fadeSurface, frame(), show.fade, show.masterClock,
                     show.timeline);
}

void SceneScript::titlePicture() { fadedPicture(*show.surfaces().titlePicture, SceneId::title); }

void SceneScript::endPicture() { fadedPicture(*show.surfaces().endPicture, SceneId::end); }

}  // namespace lumiroll
