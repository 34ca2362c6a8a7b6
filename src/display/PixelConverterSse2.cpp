#include "display/PixelConverterPaths.h"

#if LUMIROLL_PIXEL_SSE2
#include <emmintrin.h>

#include <cstddef>
#include <cstring>

// The XMM registers are separate from the x87 floating-point stack, so unlike MMX code these
// paths leave no state to clear for the floating-point code that follows.
namespace lumiroll::pixelpath {

namespace {
inline __m128i load16(const void* source) {
    return _mm_loadu_si128(static_cast<const __m128i*>(source));
}
inline void store16(void* destination, __m128i value) {
    _mm_storeu_si128(static_cast<__m128i*>(destination), value);
}
inline void store8(void* destination, __m128i value) {
    _mm_storel_epi64(static_cast<__m128i*>(destination), value);
}
inline __m128i set32(uint32_t lane) { return _mm_set1_epi32(static_cast<int>(lane)); }

// Runs step(in, out) on `blocks` consecutive blocks of `pixels` source pixels and `bytes`
// output bytes, advancing in and out past them. Four steps per turn keep the loop's own
// counting small beside the few instructions of a step.
template <unsigned pixels, unsigned bytes, typename Step>
inline void forBlocks(const uint32_t*& in, uint8_t*& out, unsigned blocks, Step step) {
    for (; blocks >= 4; blocks -= 4, in += 4 * pixels, out += 4 * bytes) {
        step(in, out);
        step(in + pixels, out + bytes);
        step(in + 2 * pixels, out + 2 * bytes);
        step(in + 3 * pixels, out + 3 * bytes);
    }
    for (; blocks > 0; --blocks, in += pixels, out += bytes) step(in, out);
}

// Four pixels, one per 32-bit lane: B and R masked to their top five bits and placed by one
// multiply-and-add of each lane's 16-bit halves, G's kept bits added in place. The 16-bit value
// is the sum shifted right (by 5 for 5-6-5, 6 for 5-5-5).
struct Lanes16 {
    __m128i fiveBits;  // B in the low half of each lane, R in the high half
    __m128i greenBits;
    __m128i multipliers;
    __m128i operator()(const uint32_t* in) const {
        const __m128i pixels = load16(in);
        const __m128i blueRed = _mm_madd_epi16(_mm_and_si128(pixels, fiveBits), multipliers);
        return _mm_add_epi32(blueRed, _mm_and_si128(pixels, greenBits));
    }
};

// 5-6-5: multipliers 4 and 8192 put the five-bit fields at bits 5-9 and 16-20, G's six bits
// sit at 10-15; the value is the sum's bits 5-20. Moved up to the top of the lane and shifted
// back arithmetically, it packs to 16 bits without the signed saturation of packs.
// Four pixels per step, one 8-byte store.
template <uint32_t multipliers>
void convert565(const uint32_t* source, uint8_t* destination, unsigned count,
                void (*finish)(const uint32_t*, uint8_t*, unsigned)) {
    const Lanes16 lanes{set32(0x00F800F8), set32(0x0000FC00), set32(multipliers)};
    forBlocks<4, 8>(source, destination, count / 4, [&](const uint32_t* in, uint8_t* out) {
        const __m128i value = _mm_srai_epi32(_mm_slli_epi32(lanes(in), 11), 16);
        store8(out, _mm_packs_epi32(value, value));
    });
    finish(source, destination, count % 4);
}

// 5-5-5: multipliers 8 and 8192 put the five-bit fields at bits 6-10 and 16-20, G's at 11-15;
// shifted right by 6 the value is below 0x8000 and packs as it is. Eight pixels per step.
template <uint32_t multipliers>
void convert555(const uint32_t* source, uint8_t* destination, unsigned count,
                void (*finish)(const uint32_t*, uint8_t*, unsigned)) {
    const Lanes16 lanes{set32(0x00F800F8), set32(0x0000F800), set32(multipliers)};
    forBlocks<8, 16>(source, destination, count / 8, [&](const uint32_t* in, uint8_t* out) {
        const __m128i low = _mm_srli_epi32(lanes(in), 6);
        const __m128i high = _mm_srli_epi32(lanes(in + 4), 6);
        store16(out, _mm_packs_epi32(low, high));
    });
    finish(source, destination, count % 8);
}
}  // namespace

void copy32Sse2(const uint32_t* source, uint8_t* destination, unsigned count) {
    forBlocks<16, 64>(source, destination, count / 16, [](const uint32_t* in, uint8_t* out) {
        const __m128i a = load16(in), b = load16(in + 4), c = load16(in + 8), d = load16(in + 12);
        store16(out, a);
        store16(out + 16, b);
        store16(out + 32, c);
        store16(out + 48, d);
    });
    std::memcpy(destination, source, count % 16 * 4);
}

void rgb24Sse2(const uint32_t* source, uint8_t* destination, unsigned count) {
    // Per 64-bit lane: the first pixel's B, G, R stay in bytes 0-2, the second's move down
    // to bytes 3-5, bytes 6-7 are 0; the X bytes fall out.
    const __m128i firstPixel = _mm_set_epi32(0, 0x00FFFFFF, 0, 0x00FFFFFF);
    const __m128i secondPixel = _mm_set_epi32(0x0000FFFF, static_cast<int>(0xFF000000),
                                              0x0000FFFF, static_cast<int>(0xFF000000));
    const auto pack = [&](const uint32_t* in) {
        const __m128i pixels = load16(in);
        return _mm_or_si128(_mm_and_si128(pixels, firstPixel),
                            _mm_and_si128(_mm_srli_epi64(pixels, 8), secondPixel));
    };
    const unsigned blocks = count / 4;
    if (blocks > 0) {
        // Each lane goes out as 8 bytes, the second 6 bytes after the first, so its first two
        // bytes replace the first lane's zero bytes; the second lane's zero bytes land on the
        // next block, which overwrites them.
        forBlocks<4, 12>(source, destination, blocks - 1, [&](const uint32_t* in, uint8_t* out) {
            const __m128i pairs = pack(in);
            store8(out, pairs);
            store8(out + 6, _mm_unpackhi_epi64(pairs, pairs));
        });
        // The last block must not spill past its 12 bytes: one 8-byte and one 4-byte store.
        const __m128i pairs = pack(source);
        const __m128i second = _mm_shuffle_epi32(pairs, _MM_SHUFFLE(3, 2, 3, 2));
        store8(destination, _mm_or_si128(pairs, _mm_slli_epi64(second, 48)));
        const int tail = _mm_cvtsi128_si32(_mm_srli_epi64(second, 16));
        std::memcpy(destination + 8, &tail, 4);
        source += 4;
        destination += 12;
    }
    rgb24PerPixel(source, destination, count % 4);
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
