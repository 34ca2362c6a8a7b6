#include "effects/WobbleBar.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "effects/Angles.h"
#include "effects/Truncate.h"

namespace lumiroll {

namespace {
// The table holds this many frame rows; the gradient one more.
constexpr int32_t drivenRows = WobbleBar::gradientRows - 1;
// The rows' colours go once round the colour circle over the 240 driven rows.
constexpr double radiansPerColourRow = 2 * showPi / 240;
// Runs are short (16 pixels in the show) and there are tens of thousands per frame, so they
// are copied inline, four pixels at a time, rather than through a library call each.
void copyRun(const uint32_t* source, uint32_t* destination, int64_t count) {
    int64_t k = 0;
    for (; k + 4 <= count; k += 4) std::memcpy(destination + k, source + k, 16);
    for (; k < count; ++k) destination[k] = source[k];
}

}  // namespace

void WobbleBar::buildGradient() {
    const int32_t width = std::max(barWidth, 0);
    gradient = std::make_unique<uint32_t[]>(static_cast<size_t>(gradientRows) * width);
    gradientWidth = width;
    const int64_t half = width / 2;
    if (half == 0) return;  // too narrow to shade (and never drawn): leave it black
    for (int32_t i = 0; i < gradientRows; ++i) {
        const int64_t r = wobbleRows[i].red, g = wobbleRows[i].green, b = wobbleRows[i].blue;
        uint32_t* row = gradient.get() + static_cast<size_t>(i) * width;
        for (int64_t k = 0; k < width; ++k) {
            int64_t red, green, blue;
            if (k < half) {
                red = r * k / half;
                green = g * k / half;
                blue = b * k / half;
            } else {
                const int64_t e = k - half;
                red = r - e * r / half;
                green = g - e * g / half;
                blue = b - e * b / half;
            }
            // Unmasked: a level of 256 sets the next component's low bit (row 0 only, never shown).
            row[k] = static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 |
                     static_cast<uint32_t>(blue);
        }
    }
}

void WobbleBar::draw(Surface& target) const {
    // Nothing to draw before the gradient exists, nor from one built for another width.
    if (barWidth <= 2 || gradient == nullptr || gradientWidth != barWidth) return;
    // The gradient covers 240 frame rows; a taller target keeps its rows from 240 on.
    const int32_t h = std::min(target.height, drivenRows);
    const int32_t w = target.width;
    for (int32_t i = 0; i < h; ++i) {
        const WobbleRow& row = wobbleRows[i];
        const int32_t n = std::min(row.span, h - i);
        if (n <= 0) continue;
        // The show keeps 0 <= left and left + barWidth <= width; anything beyond the row's
        // edges is cut off rather than written into the neighbouring rows or outside the frame.
        const int64_t first = std::max<int64_t>(0, -int64_t{row.left});
        const int64_t end = std::min<int64_t>(barWidth, int64_t{w} - row.left);
        if (first >= end) continue;
        for (int32_t m = 0; m < n; ++m) {
            const int32_t y = i + m;
            const uint32_t* source = gradient.get() + static_cast<size_t>(y + 1) * barWidth;
            uint32_t* destination = target.pixels + static_cast<size_t>(y) * w;
            copyRun(source + first, destination + (row.left + first), end - first);
        }
    }
}

void setUpWobbleBar(WobbleBar& bar) {
    for (int32_t k = 0; k < drivenRows; ++k) {
        const double angle = k * radiansPerColourRow;
        WobbleRow& row = bar.wobbleRows[k];
        row.red = truncToInt32OrMin((std::sin(angle) + 1) * 128);
        row.green = truncToInt32OrMin((std::cos(angle) + 1) * 128);
        row.blue = k;
        row.span = 0;
    }
    bar.barWidth = 16;
    bar.buildGradient();
}

}  // namespace lumiroll
