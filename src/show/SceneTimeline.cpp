#include "show/SceneTimeline.h"

namespace lumiroll {

namespace {
constexpr std::array<Scene, SceneTimeline::sceneCount> sceneTable{{
    {0, 11500, 0},         // title picture fading in and out
    {0, 14000, 0},         // starfield
    {14000, 33855, 0},     // landscape flight, camera descending
    {33855, 56436, 0},     // medley: four effects cut every 350 ms
    {56436, 63035, 0},     // landscape flight, camera climbing
    {63035, 77000, 0},     // coloured copper bars over the starfield
    {67800, 73350, 0},     // wide picture scrolling across
    {73350, 92000, 0},     // wobble bar
    {80000, 94000, 0},     // dot logo flying in
    {85000, 94000, 0},     // white copper bars
    {94000, 97500, 0},     // dot logo flying out
    {97000, 1000000, 0},   // end picture
}};
}  // namespace

void SceneTimeline::start() {
    scenes = sceneTable;
    masterClock.start();
}

void SceneTimeline::update() {
    for (Scene& scene : scenes) {
        if (masterClock.elapsedMs() >= scene.startMs && scene.active == 0) scene.active = 1;
        // A scene whose end has passed is switched on above and off here in the same update.
        if (masterClock.elapsedMs() > scene.endMs) scene.active = 0;
    }
}

}  // namespace lumiroll
