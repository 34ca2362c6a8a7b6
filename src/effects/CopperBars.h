#pragma once
#include <array>
#include <cstdint>

#include "image/Surface.h"

namespace lumiroll {

// One horizontal band: black at `top`, full colour at `top` + thickness / 2, black again below.
struct CopperBar {
    int32_t top = 600;  // below a 240-row frame
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    int32_t replace = 0;  // nonzero: replaces the row colour so far; zero: adds, capped at 255
    int32_t thickness = 32;  // rows covered; below 2 covers none
};

// 256 bars, combined in index order into one colour per row.
class CopperBars {
public:
    // Paints every pixel of the target, black where no bar lies.
    void draw(Surface& target) const;

    std::array<CopperBar, 256> bars{};
};

// Content set-up: bars 0, 1, 2 red, green and blue, additive, thickness 60.
void setUpRgbBars(CopperBars& bars);
// Content set-up: bars 0 to 4 white, replacing, thickness 50.
void setUpWhiteBars(CopperBars& bars);

}  // namespace lumiroll
