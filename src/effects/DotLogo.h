#pragma once
#include <cstdint>

#include "effects/PointCloud.h"

namespace lumiroll {

constexpr int32_t logoGridRows = 10;
constexpr int32_t logoGridColumns = 30;

// Unpacks the logo mask, then places the logo cloud's 10 x 30 grid from it (placeDotLogo).
void buildDotLogo(PointCloud& logo);

// Point 30 r + k samples mask row 128 r / 10, column 320 k / 30 of a 320 x 128 byte mask
// (top row first): set, it goes to x = 275 k / 30 - 137, y = 100 r / 10 - 50, z = 0 and
// becomes visible; clear, it becomes invisible and keeps its position.
void placeDotLogo(PointCloud& logo, const uint8_t* mask);

}  // namespace lumiroll
