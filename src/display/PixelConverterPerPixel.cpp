/*
 * Implements the per-pixel converters. Each loop turns one source pixel into its output value,
 * using the formulas in PixelConverterPaths.h or the pixel unchanged. Byte-wise store helpers then
 * write it at a stride of 4, 3 or 2 bytes. The block paths use these same loops to finish the
 * pixels left over after their whole blocks.
 */
#include "display/PixelConverterPaths.h"

namespace lumiroll::pixelpath {

namespace {
// Byte by byte, so the output is little-endian on any host.
inline void store16(uint8_t* destination, uint32_t value) {
    destination[0] = static_cast<uint8_t>(value);
    destination[1] = static_cast<uint8_t>(value >> 8);
}
// Writes only the low three bytes, so the X byte in bits 24-31 is dropped.
inline void store24(uint8_t* destination, uint32_t value) {
    store16(destination, value);
    destination[2] = static_cast<uint8_t>(value >> 16);
}
inline void store32(uint8_t* destination, uint32_t value) {
    store16(destination, value);
    store16(destination + 2, value >> 16);
}
}  // namespace

void copy32PerPixel(const uint32_t* source, uint8_t* destination, unsigned count) {
    // The pixel goes out unchanged, so 0x00112233 becomes the bytes 33 22 11 00.
    for (unsigned i = 0; i < count; ++i) store32(destination + 4 * i, source[i]);
}

void swap32PerPixel(const uint32_t* source, uint8_t* destination, unsigned count) {
    for (unsigned i = 0; i < count; ++i) store32(destination + 4 * i, swap32Pixel(source[i]));
}

// B, G, R in memory order: the low three bytes of the pixel.
void rgb24PerPixel(const uint32_t* source, uint8_t* destination, unsigned count) {
    for (unsigned i = 0; i < count; ++i) store24(destination + 3 * i, source[i]);
}

// R, G, B in memory order.
void bgr24PerPixel(const uint32_t* source, uint8_t* destination, unsigned count) {
    // The swap turns 0x00112233 into 0x00332211, and its low three bytes go out as 11 22 33.
    for (unsigned i = 0; i < count; ++i) store24(destination + 3 * i, swap32Pixel(source[i]));
}

void rgb565PerPixel(const uint32_t* source, uint8_t* destination, unsigned count) {
    // Pure red 0x00FF0000 gives (0xFF >> 3) << 11 = 0xF800, stored as 00 F8.
    for (unsigned i = 0; i < count; ++i) store16(destination + 2 * i, rgb565Pixel(source[i]));
}

void bgr565PerPixel(const uint32_t* source, uint8_t* destination, unsigned count) {
    for (unsigned i = 0; i < count; ++i) store16(destination + 2 * i, bgr565Pixel(source[i]));
}

void rgb555PerPixel(const uint32_t* source, uint8_t* destination, unsigned count) {
    // Three five-bit fields leave bit 15 at zero, so white 0x00FFFFFF becomes 0x7FFF.
    for (unsigned i = 0; i < count; ++i) store16(destination + 2 * i, rgb555Pixel(source[i]));
}

void bgr555PerPixel(const uint32_t* source, uint8_t* destination, unsigned count) {
    for (unsigned i = 0; i < count; ++i) store16(destination + 2 * i, bgr555Pixel(source[i]));
}

}  // namespace lumiroll::pixelpath
