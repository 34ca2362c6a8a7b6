// Linked into the tests only while the core has no picture decoder of its own (see
// tests/points.cmake): a plain sprite and an empty mask, enough for the point-cloud code to link.
#include "image/Picture.h"

namespace lumiroll {

uint8_t logoMask[maskWidth * maskHeight];

Surface* loadPicture(int32_t) {
    uint32_t* pixels = allocatePixels(16 * 16);
    for (int i = 0; i < 16 * 16; ++i) pixels[i] = 0xFF0000;
    return newSurface(16, 16, 32, pixels);
}

void unpackMask() {}

}  // namespace lumiroll
