#pragma once
#include <cstdint>

namespace lumiroll {

// Every pixel buffer and picture: rows of `width` XRGB8888 pixels, top row first, no gaps.
// Nothing reads bitsPerPixel or pitch; they record how the surface was made.
struct Surface {
    int32_t width;
    int32_t height;
    int32_t bitsPerPixel;
    int32_t pitch;
    uint32_t* pixels;
};

// Pixel blocks handed to newSurface come from here, so freeSurface can release them.
uint32_t* allocatePixels(uint32_t count);

// Takes ownership of `pixels`, which is neither cleared nor touched.
Surface* newSurface(int32_t width, int32_t height, int32_t bitsPerPixel, uint32_t* pixels);
// Releases the pixel block and the record; null is allowed.
void freeSurface(Surface* surface);

// Writes count / 2 pattern pairs (first, second): an odd count leaves its last pixel alone.
void fillPixels(uint32_t* destination, uint32_t count, uint32_t first, uint32_t second);
// Copies count / 2 pixel pairs; the blocks must not overlap.
void copyPixels(const uint32_t* source, uint32_t* destination, uint32_t count);
// Lays the source window at (x, y) over the whole destination, skipping pixels equal to key.
void blitKeyed(const Surface& source, Surface& destination, int32_t x, int32_t y, uint32_t key);

}  // namespace lumiroll
