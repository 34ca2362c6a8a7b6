#include "effects/Lens.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lumiroll {

Lens::Lens(int32_t depth, int32_t diameter)
    : depth(depth), diameter(diameter >= 0 && diameter <= 46340 ? diameter : 0) {
    const int32_t d = this->diameter;
    const int32_t area = d * d;
    displacementTable = std::make_unique<int32_t[]>(static_cast<size_t>(area));
    saved = std::make_unique<uint32_t[]>(static_cast<size_t>(area));

    const int32_t r = d / 2;
    // Inside this circle the sphere bends the view; outside it pixels stay in place.
    const double q = std::sqrt(static_cast<double>(r) * r - static_cast<double>(depth) * depth);
    const double rim2 = q * q;
    int32_t* entry = displacementTable.get();
    for (int32_t dy0 = -r; dy0 < d - r; ++dy0) {
        for (int32_t dx0 = -r; dx0 < d - r; ++dx0) {
            int64_t index = static_cast<int64_t>(dy0 + r) * d + dx0 + r;
            if (dx0 * dx0 + dy0 * dy0 < rim2) {
                // The offsets go through single precision on their way in; everything else
                // is double. Inside the rim Z > |depth|, so each shift is at most its offset.
                const double fx = static_cast<float>(dx0);
                const double fy = static_cast<float>(dy0);
                const double z = std::sqrt(static_cast<double>(r) * r - fx * fx - fy * fy);
                // Add one half, then truncate toward zero: -2.509 gives -2, 2.509 gives 3.
                const auto sx = static_cast<int32_t>(depth * fx / z + 0.5);
                const auto sy = static_cast<int32_t>(depth * fy / z + 0.5);
                index = static_cast<int64_t>(sy + r) * d + sx + r;
            }
            *entry++ = index >= 0 && index < area ? static_cast<int32_t>(index) : 0;
        }
    }
}

void Lens::apply(Surface& surface, int32_t x, int32_t y) {
    const int64_t d = diameter;
    const int64_t width = surface.width;
    // The part of the square that lies on the surface: rows top..bottom-1 and columns
    // left..right-1 in square coordinates, worked out in 64 bits for any x and y.
    const int64_t top = std::max<int64_t>(0, -int64_t{y});
    const int64_t bottom = std::min<int64_t>(d, int64_t{surface.height} - y);
    const int64_t left = std::max<int64_t>(0, -int64_t{x});
    const int64_t right = std::min<int64_t>(d, width - x);
    if (top >= bottom || left >= right) return;

    // Pointer to surface pixel (x + left, y + i), the first of row i that is on the surface.
    auto surfaceRow = [&](int64_t i) { return surface.pixels + ((y + i) * width + x + left); };
    const size_t span = static_cast<size_t>(right - left);
    for (int64_t i = top; i < bottom; ++i)
        std::memcpy(&saved[i * d + left], surfaceRow(i), span * sizeof(uint32_t));

    const int32_t* table = displacementTable.get();
    const uint32_t* copy = saved.get();
    if (top == 0 && left == 0 && bottom == d && right == d) {
        // The whole square is on the surface, as in the show: every entry is saved.
        for (int64_t i = 0; i < d; ++i) {
            uint32_t* row = surfaceRow(i);
            const int32_t* entries = table + i * d;
            for (int64_t j = 0; j < d; ++j) row[j] = copy[entries[j]];
        }
        return;
    }
    for (int64_t i = top; i < bottom; ++i) {
        uint32_t* row = surfaceRow(i);
        for (int64_t j = left; j < right; ++j) {
            const int32_t e = table[i * d + j];
            const int64_t si = e / d;
            const int64_t sj = e % d;
            if (si >= top && si < bottom && sj >= left && sj < right) row[j - left] = copy[e];
        }
    }
}

}  // namespace lumiroll
