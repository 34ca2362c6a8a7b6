#pragma once
#include <cstdint>

namespace lumiroll {

struct ScreenRect {
    int32_t x, y, width, height;
};

// Where the frame goes in an output area so that it keeps its shape: the largest rectangle of
// the frame's proportions that fits, centred, black bars around it. With `wholeFactor` the
// frame is enlarged by the largest whole factor that fits instead (every pixel a square of
// pixels); when not even 1x fits, it is fitted as without.
ScreenRect letterbox(int32_t outputWidth, int32_t outputHeight, int32_t frameWidth, int32_t frameHeight,
                     bool wholeFactor);

// The largest zoom, from `wanted` down to 1, whose client area fits in a usable area.
int32_t fittingZoom(int32_t wanted, int32_t usableWidth, int32_t usableHeight, int32_t frameWidth,
                    int32_t frameHeight);

}  // namespace lumiroll
