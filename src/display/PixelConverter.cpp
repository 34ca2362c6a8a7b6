#include "display/PixelConverter.h"

#include <cstring>

namespace lumiroll {

namespace {
inline uint32_t red(uint32_t s) { return (s >> 16) & 0xFF; }
inline uint32_t green(uint32_t s) { return (s >> 8) & 0xFF; }
inline uint32_t blue(uint32_t s) { return s & 0xFF; }

inline void store16(uint8_t* destination, uint32_t value) {
    destination[0] = static_cast<uint8_t>(value);
    destination[1] = static_cast<uint8_t>(value >> 8);
}
inline void store32(uint8_t* destination, uint32_t value) {
    store16(destination, value);
    store16(destination + 2, value >> 16);
}
}  // namespace

void convertCopy32(const uint32_t* source, uint8_t* destination, unsigned count) {
    for (unsigned i = 0; i < count; ++i) store32(destination + 4 * i, source[i]);
}

void convertSwap32(const uint32_t* source, uint8_t* destination, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        const uint32_t s = source[i];
        store32(destination + 4 * i, blue(s) << 16 | green(s) << 8 | red(s));
    }
}

void convertRgb24(const uint32_t* source, uint8_t* destination, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        const uint32_t s = source[i];
        destination[3 * i] = static_cast<uint8_t>(blue(s));
        destination[3 * i + 1] = static_cast<uint8_t>(green(s));
        destination[3 * i + 2] = static_cast<uint8_t>(red(s));
    }
}

void convertBgr24(const uint32_t* source, uint8_t* destination, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        const uint32_t s = source[i];
        destination[3 * i] = static_cast<uint8_t>(red(s));
        destination[3 * i + 1] = static_cast<uint8_t>(green(s));
        destination[3 * i + 2] = static_cast<uint8_t>(blue(s));
    }
}

void convertRgb565(const uint32_t* source, uint8_t* destination, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        const uint32_t s = source[i];
        store16(destination + 2 * i, (red(s) >> 3) << 11 | (green(s) >> 2) << 5 | blue(s) >> 3);
    }
}

void convertBgr565(const uint32_t* source, uint8_t* destination, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        const uint32_t s = source[i];
        store16(destination + 2 * i, (blue(s) >> 3) << 11 | (green(s) >> 2) << 5 | red(s) >> 3);
    }
}

void convertRgb555(const uint32_t* source, uint8_t* destination, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        const uint32_t s = source[i];
        store16(destination + 2 * i, (red(s) >> 3) << 10 | (green(s) >> 3) << 5 | blue(s) >> 3);
    }
}

void convertBgr555(const uint32_t* source, uint8_t* destination, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        const uint32_t s = source[i];
        store16(destination + 2 * i, (blue(s) >> 3) << 10 | (green(s) >> 3) << 5 | red(s) >> 3);
    }
}

PixelConverter selectPixelConverter(uint32_t bitCount, uint32_t redMask, uint32_t greenMask,
                                    uint32_t blueMask) {
    struct Row {
        uint32_t bitCount, redMask, greenMask, blueMask;
        PixelConverter converter;
    };
    static constexpr Row table[] = {
        {32, 0xFF0000, 0xFF00, 0xFF, convertCopy32}, {32, 0xFF, 0xFF00, 0xFF0000, convertSwap32},
        {24, 0xFF0000, 0xFF00, 0xFF, convertRgb24},  {24, 0xFF, 0xFF00, 0xFF0000, convertBgr24},
        {16, 0xF800, 0x7E0, 0x1F, convertRgb565},    {16, 0x1F, 0x7E0, 0xF800, convertBgr565},
        {16, 0x7C00, 0x3E0, 0x1F, convertRgb555},    {16, 0x1F, 0x3E0, 0x7C00, convertBgr555},
    };
    for (const Row& row : table)
        if (row.bitCount == bitCount && row.redMask == redMask && row.greenMask == greenMask &&
            row.blueMask == blueMask)
            return row.converter;
    return nullptr;
}

}  // namespace lumiroll
