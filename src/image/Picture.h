#pragma once
#include <cstdint>
#include <span>

#include "image/Surface.h"

namespace lumiroll {

constexpr int32_t maskWidth = 320;
constexpr int32_t maskHeight = 128;

// The logo mask unpacked: 320 x 128 bytes, top row first, 255 for a set bit and 0 otherwise.
extern uint8_t logoMask[maskWidth * maskHeight];

// Decodes picture resource `id` into a new surface the caller owns (release with freeSurface).
Surface* loadPicture(int32_t id);
// The same from bytes; never reads outside them.
Surface* decodePicture(std::span<const uint8_t> bytes);

// Fills logoMask from the logo mask resource.
void unpackMask();
void unpackMask(std::span<const uint8_t> bytes);

}  // namespace lumiroll
