#pragma once
#include <cstdint>

namespace lumiroll {

// Writes `count` XRGB8888 pixels as `count` packed pixels of the screen's format,
// multi-byte values little-endian. Reads and writes nothing beyond `count` pixels.
using PixelConverter = void (*)(const uint32_t* source, uint8_t* destination, unsigned count);

void convertCopy32(const uint32_t* source, uint8_t* destination, unsigned count);
void convertSwap32(const uint32_t* source, uint8_t* destination, unsigned count);
void convertRgb24(const uint32_t* source, uint8_t* destination, unsigned count);
void convertBgr24(const uint32_t* source, uint8_t* destination, unsigned count);
void convertRgb565(const uint32_t* source, uint8_t* destination, unsigned count);
void convertBgr565(const uint32_t* source, uint8_t* destination, unsigned count);
void convertRgb555(const uint32_t* source, uint8_t* destination, unsigned count);
void convertBgr555(const uint32_t* source, uint8_t* destination, unsigned count);

// The converter for a screen reporting this bit count and these masks, or nullptr.
// A 5-5-5 screen is recognised by bit count 16 and its masks.
PixelConverter selectPixelConverter(uint32_t bitCount, uint32_t redMask, uint32_t greenMask,
                                    uint32_t blueMask);

}  // namespace lumiroll
