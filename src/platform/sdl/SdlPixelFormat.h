#pragma once
#include <cstdint>

#include "display/PixelConverter.h"

namespace lumiroll {

// A pixel format as a screen reports it to the converter selection: the storage size in bits
// (16 for 5-5-5, 32 for XRGB) and the colour masks. All zero for formats without RGB masks.
struct ScreenFormat {
    uint32_t bitCount;
    uint32_t redMask;
    uint32_t greenMask;
    uint32_t blueMask;
};

ScreenFormat screenFormatOf(uint32_t sdlPixelFormat);

// The converter that writes rows in this SDL pixel format, or nullptr when none does.
PixelConverter converterForSdlFormat(uint32_t sdlPixelFormat);

}  // namespace lumiroll
