#pragma once
#include <cstdint>

#include "show/SceneTimeline.h"
#include "image/Surface.h"

namespace lumiroll {

// v + level - 255, saturated to 0..255.
int32_t fadeChannel(int32_t v, int32_t level);
// Each channel shifted by level - 255; the top byte becomes 0.
uint32_t fadePixel(uint32_t p, int32_t level);

// Shifts the brightness of a picture: 255 leaves it unchanged, 0 makes it black.
class Fade {
public:
    // Writes the source's width x height pixels, faded, into destination.
    void apply(const Surface& source, Surface& destination) const;

    int32_t level = 255;
};

// The level of a picture scene (title or end): a 3000 ms ramp in from its start and, when the
// scene's time reaches its endMs - 3000, a ramp out. Reads the clock at every use.
int32_t fadeLevel(Timer& masterClock, const SceneTimeline& timeline, SceneId s);

// Overwrites the whole frame with the picture at the scene's current fade level.
void showFadedPicture(const Surface& picture, SceneId s, Surface& fadeSurface, Surface& frameSurface,
                      Fade& fade, Timer& masterClock, const SceneTimeline& timeline);

}  // namespace lumiroll
