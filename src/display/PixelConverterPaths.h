#pragma once
// The paths behind the converters in PixelConverter.h, for the converters themselves, for the
// tests that hold every path to the per-pixel formulas and for the benchmarks that compare them.
// Every function here has the PixelConverter signature and contract.
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define LUMIROLL_PIXEL_SSE2 1
#else
#define LUMIROLL_PIXEL_SSE2 0
#endif

namespace lumiroll::pixelpath {

// The per-pixel formulas: the value each converter writes for one source pixel.
inline uint32_t swap32Pixel(uint32_t s) {
    return (s & 0xFF) << 16 | (s & 0xFF00) | (s >> 16 & 0xFF);
}
inline uint32_t rgb565Pixel(uint32_t s) {
    return (s >> 19 & 0x1F) << 11 | (s >> 10 & 0x3F) << 5 | (s >> 3 & 0x1F);
}
inline uint32_t bgr565Pixel(uint32_t s) {
    return (s >> 3 & 0x1F) << 11 | (s >> 10 & 0x3F) << 5 | (s >> 19 & 0x1F);
}
inline uint32_t rgb555Pixel(uint32_t s) {
    return (s >> 19 & 0x1F) << 10 | (s >> 11 & 0x1F) << 5 | (s >> 3 & 0x1F);
}
inline uint32_t bgr555Pixel(uint32_t s) {
    return (s >> 3 & 0x1F) << 10 | (s >> 11 & 0x1F) << 5 | (s >> 19 & 0x1F);
}

// Every pixel singly with the formulas above; the block paths finish their rows with these.
void copy32PerPixel(const uint32_t* source, uint8_t* destination, unsigned count);
void swap32PerPixel(const uint32_t* source, uint8_t* destination, unsigned count);
void rgb24PerPixel(const uint32_t* source, uint8_t* destination, unsigned count);
void bgr24PerPixel(const uint32_t* source, uint8_t* destination, unsigned count);
void rgb565PerPixel(const uint32_t* source, uint8_t* destination, unsigned count);
void bgr565PerPixel(const uint32_t* source, uint8_t* destination, unsigned count);
void rgb555PerPixel(const uint32_t* source, uint8_t* destination, unsigned count);
void bgr555PerPixel(const uint32_t* source, uint8_t* destination, unsigned count);

#if LUMIROLL_PIXEL_SSE2
// Block paths with SSE2, the x86-64 baseline, four pixels per register. Blocks: copy 64 bytes,
// rgb24 and 5-6-5 four pixels, 5-5-5 eight pixels; then the rest of the row singly.
void copy32Sse2(const uint32_t* source, uint8_t* destination, unsigned count);
void rgb24Sse2(const uint32_t* source, uint8_t* destination, unsigned count);
void rgb565Sse2(const uint32_t* source, uint8_t* destination, unsigned count);
void bgr565Sse2(const uint32_t* source, uint8_t* destination, unsigned count);
void rgb555Sse2(const uint32_t* source, uint8_t* destination, unsigned count);
void bgr555Sse2(const uint32_t* source, uint8_t* destination, unsigned count);
#endif

}  // namespace lumiroll::pixelpath
