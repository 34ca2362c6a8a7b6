#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "image/Surface.h"

namespace lumiroll {

struct WobbleRow {
    int32_t left = 600;  // frame column of the bar's left edge on this row
    int32_t red = 0;     // levels at the bar's middle
    int32_t green = 0;
    int32_t blue = 0;
    int32_t span = 0;  // frame rows painted from this row downward
};

// A narrow shaded bar that snakes down the frame, one table row per frame row.
class WobbleBar {
public:
    static constexpr int32_t gradientRows = 241;

    // Shades gradient rows 0 to 240 from the table's colours for the current barWidth.
    void buildGradient();
    // Frame row r gets gradient row r + 1, once from each table row whose span reaches it.
    void draw(Surface& target) const;

    std::array<WobbleRow, 400> wobbleRows{};  // rows 0-239 driven, 240 the black last gradient row
    int32_t barWidth = 35;
    std::unique_ptr<uint32_t[]> gradient;  // gradientRows x barWidth, once built

private:
    int32_t gradientWidth = 0;  // the barWidth the gradient was built for
};

// Content set-up: rows 0 to 239 coloured round the colour circle, bar width 16, the gradient.
void setUpWobbleBar(WobbleBar& bar);

}  // namespace lumiroll
