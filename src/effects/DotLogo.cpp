/*
 * Lays the logo point cloud out as a 10 by 30 grid sampling a byte mask; points over set bytes are
 * shown at their grid spot on z = 0, the rest hidden.
 */
#include "effects/DotLogo.h"

#include "image/Picture.h"

namespace lumiroll {

void buildDotLogo(PointCloud& logo) {
    unpackMask();
    placeDotLogo(logo, logoMask);
}

void placeDotLogo(PointCloud& logo, const uint8_t* mask) {
    for (int32_t r = 0; r < logoGridRows; ++r) {
        for (int32_t k = 0; k < logoGridColumns; ++k) {
            const int32_t index = logoGridColumns * r + k;
            if (index >= logo.count) return;  // a smaller cloud takes the grid's first points
            const int32_t maskRow = maskHeight * r / logoGridRows;
            const int32_t maskColumn = maskWidth * k / logoGridColumns;
            if (mask[maskRow * maskWidth + maskColumn] != 0) {
                // Truncating division: k = 29 gives 7975 / 30 - 137 = 128 and r = 9 gives y = 90 -
                // 50 = 40, so the grid spans x -137..128, y -50..40.
                const int32_t x = 275 * k / logoGridColumns - 137;
                const int32_t y = 100 * r / logoGridRows - 50;
                logo.setPosition(index, static_cast<float>(x), static_cast<float>(y), 0.0f);
                logo.points[index].visible = 1;
            } else {
                logo.points[index].visible = 0;
            }
        }
    }
}

}  // namespace lumiroll
