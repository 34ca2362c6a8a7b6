// The starfield and the two landscape flights. All three landscape appearances place the
// camera from the time since the descent began, so they are one continuous flight.
#include <algorithm>

#include "show/Show.h"

namespace lumiroll {

void SceneScript::drawStars() {
    advanceStars(show.starCloud, starStep);
    // Key 0: stars show only where the frame is still exactly black.
    if (drawing) show.starCloud.drawPixels(frame(), 0);
}

void SceneScript::starfield() {
    if (!active(SceneId::title)) clearFrame();  // under the title, stars fill its black pixels
    advanceStars(show.starCloud, starStep);
    show.starCloud.setAngles(0, 0, 0);
    if (drawing) show.starCloud.drawPixels(frame(), 0);
}

void SceneScript::descendingFlight() {
    if (!active(SceneId::title)) clearFrame();
    const int32_t L = in256ths(sceneTime(SceneId::descent), 3000);
    // From 576 units up, down to the terrain after 6750 ms.
    show.landscape.setCamera(0, 128 * L, L, 576 - std::min(L, 576));
    if (drawing) show.landscape.draw(frame());
    drawStars();
}

void SceneScript::climbingFlight() {
    clearFrame();
    const int32_t L = in256ths(sceneTime(SceneId::descent), 3000);
    const int32_t h = in256ths(sceneTime(SceneId::climb), 3500);
    if (h < 576) show.landscape.setCamera(0, 128 * L, L, h);
    if (drawing) show.landscape.draw(frame());
    drawStars();
}

}  // namespace lumiroll
