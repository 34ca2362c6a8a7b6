/*
 * Holds the fixed scene table and turns it into per-frame active flags. start() copies the table's
 * times into the scene slots and starts the master clock; update() then switches each slot on once
 * the clock reaches its start and off once the clock passes its end. newestActive() picks the
 * active slot with the latest start.
 */
#include "show/SceneTimeline.h"

namespace lumiroll {

namespace {

struct SceneEntry {
    SceneId id;
    int32_t startMs;
    int32_t endMs;
    std::string_view name;
};

// Rows must follow SceneId order, which the static_assert below checks; scenes overlap, for
// example the scroller runs from 67800 to 73350 inside the bars' 63035 to 77000.
constexpr std::array<SceneEntry, SceneTimeline::sceneCount> sceneTable{{
    {SceneId::title, 0, 11500, "title"},
    {SceneId::stars, 0, 14000, "stars"},
    {SceneId::descent, 14000, 33855, "descent"},
    {SceneId::medley, 33855, 56436, "medley"},
    {SceneId::climb, 56436, 63035, "climb"},
    {SceneId::bars, 63035, 77000, "bars"},
    {SceneId::scroller, 67800, 73350, "scroller"},
    {SceneId::wobbleBar, 73350, 92000, "wobble bar"},
    {SceneId::logoIn, 80000, 94000, "logo in"},
    {SceneId::whiteBars, 85000, 94000, "white bars"},
    {SceneId::logoOut, 94000, 97500, "logo out"},
    {SceneId::end, 97000, 1000000, "end"},
}};

constexpr bool inSceneOrder() {
    for (int i = 0; i < SceneTimeline::sceneCount; ++i)
        if (sceneIndex(sceneTable[i].id) != i) return false;
    return true;
}
static_assert(inSceneOrder(), "the table's rows follow SceneId");

}  // namespace

std::string_view sceneName(SceneId scene) { return sceneTable[sceneIndex(scene)].name; }

int32_t sceneStartMs(SceneId scene) { return sceneTable[sceneIndex(scene)].startMs; }

std::optional<SceneId> SceneTimeline::newestActive() const {
    std::optional<SceneId> newest;
    for (int i = 0; i < sceneCount; ++i) {
        // Strict > keeps the earlier row on ties: title and stars both start at 0, so title is
        // reported.
        if (scenes[i].active && (!newest || scenes[i].startMs > scene(*newest).startMs))
            newest = static_cast<SceneId>(i);
    }
    return newest;
}

void SceneTimeline::start() {
    for (int i = 0; i < sceneCount; ++i) scenes[i] = {sceneTable[i].startMs, sceneTable[i].endMs, 0};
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
