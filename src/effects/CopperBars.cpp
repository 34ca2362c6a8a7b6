#include "effects/CopperBars.h"

#include <algorithm>

namespace lumiroll {

namespace {

uint32_t pack(int64_t red, int64_t green, int64_t blue) {
    return static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue);
}

// The colour of frame row y: every listed bar that covers it, in index order.
uint32_t rowColour(const CopperBar* const* bars, int32_t count, int32_t y) {
    uint32_t rc = 0;
    for (int32_t n = 0; n < count; ++n) {
        const CopperBar& bar = *bars[n];
        const int64_t half = bar.thickness / 2;
        // 64-bit: tops and products of any size stay defined; the bars in use never need it.
        const int64_t d = int64_t{y} - bar.top;
        if (d < 0 || d >= bar.thickness) continue;
        int64_t red, green, blue;
        if (d < half) {
            red = bar.red * d / half;
            green = bar.green * d / half;
            blue = bar.blue * d / half;
        } else {
            const int64_t e = d - half;
            red = bar.red - e * bar.red / half;
            green = bar.green - e * bar.green / half;
            blue = bar.blue - e * bar.blue / half;
        }
        if (bar.replace != 0) {
            rc = pack(red, green, blue);
        } else {
            rc = pack(std::min<int64_t>(255, (rc >> 16 & 0xFF) + red),
                      std::min<int64_t>(255, (rc >> 8 & 0xFF) + green),
                      std::min<int64_t>(255, (rc & 0xFF) + blue));
        }
    }
    return rc;
}

}  // namespace

void CopperBars::draw(Surface& target) const {
    // Only bars that reach into the target can colour a row; most of the 256 lie below it.
    // thickness 0 is off and a negative one covers nothing; thickness 1 (half 0) would divide
    // by zero, so it draws nothing either.
    const CopperBar* visible[256];
    int32_t visibleCount = 0;
    for (const CopperBar& bar : bars) {
        if (bar.thickness / 2 > 0 && bar.top < target.height && int64_t{bar.top} + bar.thickness > 0)
            visible[visibleCount++] = &bar;
    }
    // A row's colour depends on the bars alone, so each row is filled as soon as its colour is
    // known: the same picture as collecting all row colours first, without a temporary array.
    for (int32_t y = 0; y < target.height; ++y) {
        uint32_t* row = target.pixels + static_cast<size_t>(y) * target.width;
        std::fill_n(row, std::max(target.width, 0), rowColour(visible, visibleCount, y));
    }
}

void setUpRgbBars(CopperBars& set) {
    for (int k = 0; k < 3; ++k) {
        CopperBar& bar = set.bars[k];
        bar.red = k == 0 ? 255 : 0;
        bar.green = k == 1 ? 255 : 0;
        bar.blue = k == 2 ? 255 : 0;
        bar.replace = 0;
        bar.thickness = 60;
    }
}

void setUpWhiteBars(CopperBars& set) {
    for (int k = 0; k < 5; ++k) {
        CopperBar& bar = set.bars[k];
        bar.red = bar.green = bar.blue = 255;
        bar.replace = 1;
        bar.thickness = 50;
    }
}

}  // namespace lumiroll
