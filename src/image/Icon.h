#pragma once
#include <cstdint>
#include <span>

#include "image/Surface.h"

namespace lumiroll {

// Decodes the image of the given size with the most colours from an .ico file's bytes (paletted
// bitmaps of 1, 4 or 8 bits). The pixels are ARGB8888 for the window system: alpha 255 where the
// icon is opaque, and 0 (the whole pixel) where its mask makes it transparent. Null when there is
// no such image or the bytes are cut short; never reads outside them. Release with freeSurface.
Surface* decodeIcon(std::span<const uint8_t> bytes, int32_t size);

}  // namespace lumiroll
