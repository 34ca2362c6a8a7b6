#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace lumiroll {

// Our own writers for the picture and mask resources, used by the artwork tool and the tests.

// An 8-bit, one-plane, run-length PCX of width x height palette indices (top row first), bytes per
// line equal to the width, followed by marker 12 and the 768-byte palette. Runs stop at row ends so
// that any PCX reader accepts the file. Palette entries are XRGB8888; missing entries are black.
// Width and height must lie in 1..65535.
std::vector<uint8_t> encodePicture(int32_t width, int32_t height, std::span<const uint8_t> indices,
                                   std::span<const uint32_t> palette);

// Packs 320 x 128 mask bytes (top row first, nonzero = set) into the raw mask resource layout.
std::vector<uint8_t> packMask(std::span<const uint8_t> mask);

}  // namespace lumiroll
