#include "viewer/SceneJumps.h"

#include "show/SceneTimeline.h"

namespace lumiroll {

namespace {

constexpr int32_t previousTrackMs = 1000;

int32_t startOf(int i) { return sceneStartMs(static_cast<SceneId>(i)); }

}  // namespace

int32_t previousSceneStart(int32_t ms) {
    // The scenes start in table order, so the latest start not after ms is the current one.
    int32_t current = 0, before = 0;
    for (int i = 0; i < SceneTimeline::sceneCount && startOf(i) <= ms; ++i) {
        if (startOf(i) == current) continue;
        before = current;
        current = startOf(i);
    }
    return ms - current < previousTrackMs ? before : current;
}

std::optional<int32_t> nextSceneStart(int32_t ms) {
    for (int i = 0; i < SceneTimeline::sceneCount; ++i)
        if (startOf(i) > ms) return startOf(i);
    return std::nullopt;
}

}  // namespace lumiroll
