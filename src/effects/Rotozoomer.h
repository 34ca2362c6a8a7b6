#pragma once
#include <cstdint>

#include "image/Surface.h"

namespace lumiroll {

// Per-pixel 16.16 texture steps: sA along v, cA along u for each destination column.
struct RotozoomSteps {
    int32_t sA;
    int32_t cA;
};

// Fills a frame with a rotated and scaled view of a 320x240 picture tiled without end.
// Stateless; the struct only names the operation.
struct Rotozoomer {
    // angle: 1440 units to a turn. scale: source pixels per destination pixel; 0 zooms in
    // on one source pixel, negative values run both axes backwards.
    static RotozoomSteps steps(int32_t angle, float scale);

    // The source is read as one linear block of 76,800 pixels (it must hold that many);
    // its width, height and pitch are ignored. Every destination pixel is written, rows
    // destination.width pixels apart, and that width is also the source row stride.
    static void draw(const Surface& source, Surface& destination, int32_t angle, float scale);
};

}  // namespace lumiroll
