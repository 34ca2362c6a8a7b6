#pragma once
#include <array>
#include <cstdint>

#include "show/Timer.h"

namespace lumiroll {

struct Scene {
    int32_t startMs;
    int32_t endMs;
    int32_t active;
};

// The twelve timed scene slots of the show and their per-frame activation.
class SceneTimeline {
public:
    static constexpr int sceneCount = 12;

    explicit SceneTimeline(Timer& masterClock) : masterClock(masterClock) {}

    // Sets the scene times and starts the master clock: show millisecond 0 is now.
    void start();
    // Brings every active flag up to date; reads the clock twice per scene.
    void update();
    int32_t isActive(int i) const { return scenes[i].active; }

    std::array<Scene, sceneCount> scenes{};

private:
    Timer& masterClock;
};

}  // namespace lumiroll
