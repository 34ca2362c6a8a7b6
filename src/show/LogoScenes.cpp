// The dot logo flying in from the upper right, turning, and flying out to the lower left.
#include <algorithm>

#include "show/Show.h"

namespace lumiroll {

SceneScript::LogoAngles SceneScript::logoAngles() {
    // Measured from the start of "logo in" in both scenes, so the turning never jumps.
    const int32_t x = in256ths(sceneTime(SceneId::logoIn), 5000);
    const int32_t y = in256ths(sceneTime(SceneId::logoIn), 6000);
    const int32_t z = in256ths(sceneTime(SceneId::logoIn), 7000);
    return {x, y, z};
}

void SceneScript::logoFlyingIn() {
    PointCloud& logo = show.logoCloud;
    const LogoAngles angles = logoAngles();
    logo.offsetX = 320 - std::min(320, mulDivTruncated(sceneTime(SceneId::logoIn), 320, 3000));
    logo.offsetY = std::min(240, mulDivTruncated(sceneTime(SceneId::logoIn), 240, 3000)) - 240;
    if (!active(SceneId::bars) && !active(SceneId::wobbleBar) && !active(SceneId::whiteBars)) clearFrame();
    logo.setAngles(angles.x, angles.y, angles.z);
    if (drawing) logo.drawSprites(frame());
}

void SceneScript::logoFlyingOut() {
    PointCloud& logo = show.logoCloud;
    const LogoAngles angles = logoAngles();
    logo.offsetX = -std::min(320, mulDivTruncated(sceneTime(SceneId::logoOut), 320, 3000));
    logo.offsetY = std::min(240, mulDivTruncated(sceneTime(SceneId::logoOut), 240, 3000));
    clearFrame();
    logo.setAngles(angles.x, angles.y, angles.z);
    if (drawing) logo.drawSprites(frame());
}

}  // namespace lumiroll
