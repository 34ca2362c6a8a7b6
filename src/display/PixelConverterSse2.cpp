#include "display/PixelConverterPaths.h"

#if LUMIROLL_PIXEL_SSE2
#include <emmintrin.h>

#include <cstddef>
#include <cstring>

// The XMM registers are separate from the x87 floating-point stack, so unlike MMX code these
// paths leave no state to clear for the floating-point code that follows.
namespace lumiroll::pixelpath {

namespace {
inline __m128i load4(const void* source) {
    return _mm_loadu_si128(static_cast<const __m128i*>(source));
}
inline void store16(void* destination, __m128i value) {
    _mm_storeu_si128(static_cast<__m128i*>(destination), value);
}
inline __m128i set32(uint32_t lane) { return _mm_set1_epi32(static_cast<int>(lane)); }

// Four pixels, one per 32-bit lane: B and R masked to their top five bits and placed by one
// multiply-and-add of each lane's 16-bit halves, G's kept bits added in place. The 16-bit value
// is the sum shifted right (by 5 for 5-6-5, 6 for 5-5-5).
struct Lanes16 {
    __m128i fiveBits;  // B in the low half of each lane, R in the high half
    __m128i greenBits;
    __m128i multipliers;
    __m128i operator()(__m128i pixels) const {
        const __m128i blueRed = _mm_madd_epi16(_mm_and_si128(pixels, fiveBits), multipliers);
        return _mm_add_epi32(blueRed, _mm_and_si128(pixels, greenBits));
    }
};

// 5-6-5: multipliers 4 and 8192 put the five-bit fields at bits 5-9 and 16-20, G's six bits
// sit at 10-15; the value is the sum's bits 5-20. Moved up to the top of the lane and shifted
// back arithmetically, it packs to 16 bits without the signed saturation of packs.
template <uint32_t multipliers>
void convert565(const uint32_t* source, uint8_t* destination, unsigned count,
                void (*finish)(const uint32_t*, uint8_t*, unsigned)) {
    const Lanes16 lanes{set32(0x00F800F8), set32(0x0000FC00), set32(multipliers)};
    const unsigned blockEnd = count - count % 4;
    for (unsigned i = 0; i < blockEnd; i += 4) {
        const __m128i sum = lanes(load4(source + i));
        const __m128i value = _mm_srai_epi32(_mm_slli_epi32(sum, 11), 16);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(destination + 2 * i),
                         _mm_packs_epi32(value, value));
    }
    finish(source + blockEnd, destination + 2 * blockEnd, count - blockEnd);
}

// 5-5-5: multipliers 8 and 8192 put the five-bit fields at bits 6-10 and 16-20, G's at 11-15;
// shifted right by 6 the value is below 0x8000 and packs as it is. Eight pixels per step.
template <uint32_t multipliers>
void convert555(const uint32_t* source, uint8_t* destination, unsigned count,
                void (*finish)(const uint32_t*, uint8_t*, unsigned)) {
    const Lanes16 lanes{set32(0x00F800F8), set32(0x0000F800), set32(multipliers)};
    const unsigned blockEnd = count - count % 8;
    for (unsigned i = 0; i < blockEnd; i += 8) {
        const __m128i low = _mm_srli_epi32(lanes(load4(source + i)), 6);
        const __m128i high = _mm_srli_epi32(lanes(load4(source + i + 4)), 6);
        store16(destination + 2 * i, _mm_packs_epi32(low, high));
    }
    finish(source + blockEnd, destination + 2 * blockEnd, count - blockEnd);
}
}  // namespace

void copy32Sse2(const uint32_t* source, uint8_t* destination, unsigned count) {
    const auto* in = reinterpret_cast<const uint8_t*>(source);
    const size_t bytes = size_t{count} * 4;
    const size_t blockBytes = bytes - bytes % 64;
    for (size_t i = 0; i < blockBytes; i += 64) {
        const __m128i a = load4(in + i), b = load4(in + i + 16);
        const __m128i c = load4(in + i + 32), d = load4(in + i + 48);
        store16(destination + i, a);
        store16(destination + i + 16, b);
        store16(destination + i + 32, c);
        store16(destination + i + 48, d);
    }
    std::memcpy(destination + blockBytes, in + blockBytes, bytes - blockBytes);
}

void rgb24Sse2(const uint32_t* source, uint8_t* destination, unsigned count) {
    // Per 64-bit lane: the first pixel's B, G, R stay in bytes 0-2, the second's move down
    // to bytes 3-5; the X bytes fall out.
    const __m128i firstPixel = _mm_set_epi32(0, 0x00FFFFFF, 0, 0x00FFFFFF);
    const __m128i secondPixel =
        _mm_set_epi32(0x0000FFFF, static_cast<int>(0xFF000000), 0x0000FFFF,
                      static_cast<int>(0xFF000000));
    const unsigned blockEnd = count - count % 4;
    for (unsigned i = 0; i < blockEnd; i += 4) {
        const __m128i pixels = load4(source + i);
        const __m128i pairs = _mm_or_si128(_mm_and_si128(pixels, firstPixel),
                                           _mm_and_si128(_mm_srli_epi64(pixels, 8), secondPixel));
        // Bytes 0-5 and 8-13 hold the 12 output bytes: close the gap at 6-7.
        const __m128i low = _mm_or_si128(pairs, _mm_slli_si128(_mm_srli_si128(pairs, 8), 6));
        const int high = _mm_cvtsi128_si32(_mm_srli_si128(pairs, 10));
        uint8_t* out = destination + 3 * i;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), low);
        std::memcpy(out + 8, &high, 4);
    }
    rgb24PerPixel(source + blockEnd, destination + 3 * blockEnd, count - blockEnd);
}

void rgb565Sse2(const uint32_t* source, uint8_t* destination, unsigned count) {
    convert565<8192u << 16 | 4>(source, destination, count, rgb565PerPixel);
}

void bgr565Sse2(const uint32_t* source, uint8_t* destination, unsigned count) {
    convert565<4u << 16 | 8192>(source, destination, count, bgr565PerPixel);
}

void rgb555Sse2(const uint32_t* source, uint8_t* destination, unsigned count) {
    convert555<0x20000008>(source, destination, count, rgb555PerPixel);
}

void bgr555Sse2(const uint32_t* source, uint8_t* destination, unsigned count) {
    convert555<0x00082000>(source, destination, count, bgr555PerPixel);
}

}  // namespace lumiroll::pixelpath
#endif
