#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "effects/CopperBars.h"
#include "effects/PointCloud.h"
#include "effects/WobbleBar.h"
#include "show/SceneTimeline.h"

namespace lumiroll {

class Show;

// What one frame hands on to the next: everything the scene script leaves in the show's objects
// that a later frame reads before writing it (the stars moved a step per frame, the camera left
// in place, the logo's offsets and angles, the latches, the fade, the scenes' active flags).
// The frame's pixels are not part of it: every frame draws its whole picture anew.
struct ShowState {
    // A copy of the show's state now.
    explicit ShowState(const Show& show);
    // Puts the show back in this state; allocates nothing.
    void restore(Show& show) const;

    struct Cloud {
        std::vector<CloudPoint> points;
        int32_t offsetX, offsetY;
        uint8_t angleX, angleY, angleZ;
    };
    Cloud stars, logo;
    struct Camera {
        int32_t farLeftX, farLeftY, farRightX, farRightY, cameraX, cameraY, eyeHeight;
    } camera;
    std::array<CopperBar, 256> rgbBars, whiteBars;
    std::array<WobbleRow, 400> wobbleRows;
    std::array<Scene, SceneTimeline::sceneCount> scenes;
    int32_t fadeLevel;
    int32_t starsHeld;
};

}  // namespace lumiroll
