#include "show/Fade.h"

#include <algorithm>

namespace lumiroll {

int32_t fadeChannel(int32_t v, int32_t level) {
    // Levels come from the fade ramp (0..255); the 64-bit sum keeps any level defined.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} + level - 255, 0, 255));
}

uint32_t fadePixel(uint32_t p, int32_t level) {
    const auto channel = [&](int shift) {
        return static_cast<uint32_t>(fadeChannel(static_cast<int32_t>((p >> shift) & 0xFF), level))
               << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

void Fade::apply(const Surface& source, Surface& destination) const {
    const int64_t n = int64_t{source.width} * source.height;
    for (int64_t i = 0; i < n; ++i) destination.pixels[i] = fadePixel(source.pixels[i], level);
}

int32_t fadeLevel(Timer& masterClock, const SceneTimeline& timeline, SceneId s) {
    const Scene& scene = timeline.scene(s);
    const auto sceneTime = [&] { return masterClock.elapsedMs() - scene.startMs; };
    // 256/3000 as a float, multiplied in double: 254 at t = 2988 and 255 from t = 2989.
    constexpr double k = static_cast<float>(256.0 / 3000.0);

    int32_t level;
    if (sceneTime() * k > 255)
        level = 255;
    else
        level = static_cast<int32_t>(sceneTime() * k);
    // The scene's own time is compared with the absolute end: only a scene that starts at 0
    // reaches its fade-out; the end picture never does and is held at full brightness.
    if (sceneTime() >= scene.endMs - 3000)
        level = static_cast<int32_t>(255 + (int64_t{255} * (scene.endMs - 3000 - sceneTime())) / 3000);
    return level;
}

void showFadedPicture(const Surface& picture, SceneId s, Surface& fadeSurface, Surface& frameSurface,
                      Fade& fade, Timer& masterClock, const SceneTimeline& timeline) {
    constexpr uint32_t pixelCount = 320 * 240;
    fade.level = fadeLevel(masterClock, timeline, s);
    if (fade.level == 255) {
        copyPixels(picture.pixels, frameSurface.pixels, pixelCount);
    } else {
        copyPixels(picture.pixels, fadeSurface.pixels, pixelCount);
        fade.apply(fadeSurface, frameSurface);
    }
}

}  // namespace lumiroll
