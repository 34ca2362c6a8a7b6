#include "show/SceneScript.h"

#include "show/Show.h"

namespace lumiroll {

int32_t scaledTime(int32_t t, int32_t duration) {
    return static_cast<int32_t>(static_cast<uint32_t>(t) << 8) / duration;
}

int32_t scaleTime(int32_t value, int32_t factor, int32_t divisor) {
    return static_cast<int32_t>(int64_t{value} * factor / divisor);
}

bool SceneScript::active(int scene) const { return show.timeline.isActive(scene) != 0; }
int32_t SceneScript::elapsed() { return show.masterClock.elapsedMs(); }
int32_t SceneScript::sceneTime(int scene) { return elapsed() - show.timeline.scenes[scene].startMs; }
Surface& SceneScript::frame() { return *show.surfaces().frameSurface; }
void SceneScript::clearFrame() { fillPixels(frame().pixels, framePixels, 0, 0); }

void SceneScript::run() {
    // Later blocks draw over earlier ones; each block's own test says when it clears first.
    if (active(0)) titlePicture();
    if (active(1)) starfield();
    if (active(2)) descendingFlight();
    if (active(3)) medley();
    if (active(4)) climbingFlight();
    if (active(5)) colouredBars();
    if (active(6)) wideScroller();
    if (active(9)) whiteBars();  // before 7 and 8: the wobble bar and the logo lie over them
    if (active(7)) wobbleBar();
    if (active(8)) logoFlyingIn();
    if (active(10)) logoFlyingOut();
    if (active(11)) endPicture();
}

void SceneScript::titlePicture() {
    showFadedPicture(*show.surfaces().titlePicture, 0, *show.surfaces().fadeSurface, frame(), show.fade,
                     show.masterClock, show.timeline);
}

void SceneScript::endPicture() {
    showFadedPicture(*show.surfaces().endPicture, 11, *show.surfaces().fadeSurface, frame(), show.fade,
                     show.masterClock, show.timeline);
}

}  // namespace lumiroll
