#include <bit>
#include <cstddef>
#include <cstring>

#include "display/PixelConverterPaths.h"

namespace lumiroll::pixelpath {

namespace {
constexpr bool littleEndian = std::endian::native == std::endian::little;

// Two source pixels as one word, the first pixel in the low half.
inline uint64_t loadPair(const uint32_t* source) {
    if constexpr (littleEndian) {
        uint64_t word;
        std::memcpy(&word, source, sizeof word);
        return word;
    } else {
        return uint64_t{source[0]} | uint64_t{source[1]} << 32;
    }
}

// The low `bytes` bytes of value, low byte first.
template <unsigned bytes>
inline void storeLow(uint8_t* destination, uint64_t value) {
    if constexpr (littleEndian) {
        std::memcpy(destination, &value, bytes);
    } else {
        for (unsigned i = 0; i < bytes; ++i) destination[i] = static_cast<uint8_t>(value >> 8 * i);
    }
}

// Each function below takes a word of two pixels and leaves each pixel's 16-bit value in the
// low half of its own 32-bit lane. The masks pick bits of one lane only, so shifting the whole
// word never carries a bit from one pixel into the other.
inline uint64_t rgb565Lanes(uint64_t w) {
    return (w >> 8 & 0x0000F8000000F800) | (w >> 5 & 0x000007E0000007E0) |
           (w >> 3 & 0x0000001F0000001F);
}
inline uint64_t bgr565Lanes(uint64_t w) {
    return (w << 8 & 0x0000F8000000F800) | (w >> 5 & 0x000007E0000007E0) |
           (w >> 19 & 0x0000001F0000001F);
}
inline uint64_t rgb555Lanes(uint64_t w) {
    return (w >> 9 & 0x00007C0000007C00) | (w >> 6 & 0x000003E0000003E0) |
           (w >> 3 & 0x0000001F0000001F);
}
inline uint64_t bgr555Lanes(uint64_t w) {
    return (w << 7 & 0x00007C0000007C00) | (w >> 6 & 0x000003E0000003E0) |
           (w >> 19 & 0x0000001F0000001F);
}

// Two lanes' 16-bit values side by side in 32 bits.
inline uint64_t narrowPair(uint64_t lanes) {
    return (lanes & 0xFFFF) | (lanes >> 16 & 0xFFFF0000);
}

// Whole blocks of `blockPixels` (a multiple of 4), one 8-byte store per four pixels, then the
// rest of the row through `finish`.
template <uint64_t (*lanes)(uint64_t), unsigned blockPixels>
inline void convert16(const uint32_t* source, uint8_t* destination, unsigned count,
                      void (*finish)(const uint32_t*, uint8_t*, unsigned)) {
    const unsigned blockEnd = count - count % blockPixels;
    for (unsigned i = 0; i < blockEnd; i += 4) {
        const uint64_t low = narrowPair(lanes(loadPair(source + i)));
        const uint64_t high = narrowPair(lanes(loadPair(source + i + 2)));
        storeLow<8>(destination + 2 * i, low | high << 32);
    }
    finish(source + blockEnd, destination + 2 * blockEnd, count - blockEnd);
}
}  // namespace

void copy32Word64(const uint32_t* source, uint8_t* destination, unsigned count) {
    const auto* in = reinterpret_cast<const uint8_t*>(source);
    const size_t bytes = size_t{count} * 4;
    const size_t blockBytes = bytes - bytes % 64;
    for (size_t i = 0; i < blockBytes; i += 64) {
        uint64_t words[8];
        for (size_t k = 0; k < 8; ++k) std::memcpy(&words[k], in + i + 8 * k, 8);
        for (size_t k = 0; k < 8; ++k) std::memcpy(destination + i + 8 * k, &words[k], 8);
    }
    std::memcpy(destination + blockBytes, in + blockBytes, bytes - blockBytes);
}

void rgb24Word64(const uint32_t* source, uint8_t* destination, unsigned count) {
    // Two pixels' B, G, R bytes packed into the low 48 bits; the X bytes fall out.
    const auto pack = [](uint64_t w) { return (w & 0xFFFFFF) | (w >> 8 & 0xFFFFFF000000); };
    const unsigned blockEnd = count - count % 4;
    for (unsigned i = 0; i < blockEnd; i += 4) {
        const uint64_t first = pack(loadPair(source + i));
        const uint64_t second = pack(loadPair(source + i + 2));
        storeLow<8>(destination + 3 * i, first | second << 48);
        storeLow<4>(destination + 3 * i + 8, second >> 16);
    }
    rgb24PerPixel(source + blockEnd, destination + 3 * blockEnd, count - blockEnd);
}

void rgb565Word64(const uint32_t* source, uint8_t* destination, unsigned count) {
    convert16<rgb565Lanes, 4>(source, destination, count, rgb565PerPixel);
}

void bgr565Word64(const uint32_t* source, uint8_t* destination, unsigned count) {
    convert16<bgr565Lanes, 4>(source, destination, count, bgr565PerPixel);
}

void rgb555Word64(const uint32_t* source, uint8_t* destination, unsigned count) {
    convert16<rgb555Lanes, 8>(source, destination, count, rgb555PerPixel);
}

void bgr555Word64(const uint32_t* source, uint8_t* destination, unsigned count) {
    convert16<bgr555Lanes, 8>(source, destination, count, bgr555PerPixel);
}

}  // namespace lumiroll::pixelpath
