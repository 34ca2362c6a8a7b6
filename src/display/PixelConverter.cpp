/*
 * Binds each public converter to either a block path or a per-pixel path, depending on what the
 * build target supports. It also chooses a converter for a screen by matching its bit count and
 * three channel masks against a fixed table. Callers get a plain function pointer and need no
 * knowledge of which path lies behind it.
 */
#include "display/PixelConverter.h"

#include "display/PixelConverterPaths.h"

namespace lumiroll {

// The common layouts take the SSE2 block paths where the processor has them (every x86-64),
// the per-pixel loops elsewhere. Swapped 32-bit and R-first 24-bit screens are rare and go
// pixel by pixel everywhere.
#if LUMIROLL_PIXEL_SSE2
#define LUMIROLL_BLOCK_PATH(name) pixelpath::name##Sse2
#else
// Token pasting turns LUMIROLL_BLOCK_PATH(rgb24) into pixelpath::rgb24PerPixel here, or into
// pixelpath::rgb24Sse2 in the branch above.
#define LUMIROLL_BLOCK_PATH(name) pixelpath::name##PerPixel
#endif

void convertCopy32(const uint32_t* source, uint8_t* destination, unsigned count) {
    LUMIROLL_BLOCK_PATH(copy32)(source, destination, count);
}

void convertSwap32(const uint32_t* source, uint8_t* destination, unsigned count) {
    pixelpath::swap32PerPixel(source, destination, count);
}

void convertRgb24(const uint32_t* source, uint8_t* destination, unsigned count) {
    LUMIROLL_BLOCK_PATH(rgb24)(source, destination, count);
}

void convertBgr24(const uint32_t* source, uint8_t* destination, unsigned count) {
    pixelpath::bgr24PerPixel(source, destination, count);
}

void convertRgb565(const uint32_t* source, uint8_t* destination, unsigned count) {
    LUMIROLL_BLOCK_PATH(rgb565)(source, destination, count);
}

void convertBgr565(const uint32_t* source, uint8_t* destination, unsigned count) {
    LUMIROLL_BLOCK_PATH(bgr565)(source, destination, count);
}

void convertRgb555(const uint32_t* source, uint8_t* destination, unsigned count) {
    LUMIROLL_BLOCK_PATH(rgb555)(source, destination, count);
}

void convertBgr555(const uint32_t* source, uint8_t* destination, unsigned count) {
    LUMIROLL_BLOCK_PATH(bgr555)(source, destination, count);
}

#undef LUMIROLL_BLOCK_PATH

// Every field must match exactly, with no partial or overlapping masks. For example, bit count 16
// with masks 0xF800, 0x7E0, 0x1F picks convertRgb565, while 16 with 0x7C00, 0x3E0, 0x1F picks
// convertRgb555. No two rows share all four values, so the order of the rows does not change the
// result.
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
    // Any other layout returns nullptr, so the caller has to check before converting. Examples are
    // a 32-bit screen with other masks or a bit count that is not in the table.
    return nullptr;
}

}  // namespace lumiroll
