/*
 * Makes and releases surfaces and moves pixels between them. Pixel blocks come from new[] in
 * allocatePixels, so the delete[] in freeSurface matches them; freeSurface releases both the block
 * and the record. The fill and copy routines work in 8-byte pixel pairs, and blitKeyed clips a
 * source window against both surfaces.
 */
#include "image/Surface.h"

#include <algorithm>
#include <cstring>

namespace lumiroll {

uint32_t* allocatePixels(uint32_t count) { return new uint32_t[count]; }

Surface* newSurface(int32_t width, int32_t height, int32_t bitsPerPixel, uint32_t* pixels) {
    // Pitch is bytes per row, at (bits + 1) / 8 bytes a pixel: 32 bits gives width * 4, and 16
    // bits gives width * 2.
    return new Surface{width, height, bitsPerPixel, width * ((bitsPerPixel + 1) / 8), pixels};
}

void freeSurface(Surface* surface) {
    if (surface == nullptr) return;
    delete[] surface->pixels;
    delete surface;
}

void fillPixels(uint32_t* destination, uint32_t count, uint32_t first, uint32_t second) {
    const uint64_t pair = uint64_t{second} << 32 | first;  // little-endian: first lands first
    for (uint32_t n = count / 2; n != 0; --n, destination += 2) std::memcpy(destination, &pair, 8);
}

void copyPixels(const uint32_t* source, uint32_t* destination, uint32_t count) {
    std::memcpy(destination, source, size_t{count / 2} * 8);
}

void blitKeyed(const Surface& source, Surface& destination, int32_t x, int32_t y, uint32_t key) {
    // Only the columns whose source column lies inside the source are visited; the
    // range is the same for every row. 64-bit arithmetic keeps extreme offsets defined.
    const int64_t firstColumn = std::max<int64_t>(0, -int64_t{x});
    // With a 1600-wide source over a 320-wide destination, x = -10 gives columns 10 up to 320, and
    // x = 1400 gives 0 up to 200.
    const int64_t endColumn = std::min<int64_t>(destination.width, int64_t{source.width} - x);
    for (int32_t dy = 0; dy < destination.height; ++dy) {
        const int64_t sy = int64_t{y} + dy;
        if (sy < 0 || sy >= source.height) continue;
        const uint32_t* sourceRow = source.pixels + sy * source.width;
        uint32_t* destinationRow = destination.pixels + int64_t{dy} * destination.width;
        for (int64_t dx = firstColumn; dx < endColumn; ++dx) {
            const uint32_t p = sourceRow[x + dx];
            if (p != key) destinationRow[dx] = p;
        }
    }
}

}  // namespace lumiroll
