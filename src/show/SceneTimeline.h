#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "show/Timer.h"

namespace lumiroll {

// The twelve scenes, numbered as in the timeline's table.
enum class SceneId : int32_t {
    title,      // title picture fading in and out
    stars,      // starfield
    descent,    // landscape flight, camera descending
    medley,     // four effects cut in turn every 350 ms
    climb,      // landscape flight, camera climbing
    bars,       // coloured copper bars over the starfield
    scroller,   // wide picture scrolling across
    wobbleBar,  // wobble bar
    logoIn,     // dot logo flying in and turning
    whiteBars,  // white copper bars
    logoOut,    // dot logo flying out
    end,        // end picture fading in, then held
};

constexpr int sceneIndex(SceneId scene) { return static_cast<int>(scene); }

// The one name a scene goes by wherever it is shown or listed ("wobble bar", "logo in", ...).
std::string_view sceneName(SceneId scene);
// The millisecond the scene starts at, from the timeline's table.
int32_t sceneStartMs(SceneId scene);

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
    int32_t isActive(SceneId id) const { return isActive(sceneIndex(id)); }
    const Scene& scene(SceneId id) const { return scenes[sceneIndex(id)]; }
    // The active scene that started last (the first in the table among those starting
    // together); none before the first update.
    std::optional<SceneId> newestActive() const;

    std::array<Scene, sceneCount> scenes{};

private:
    Timer& masterClock;
};

}  // namespace lumiroll
