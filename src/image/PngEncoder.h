#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumiroll {

// A PNG file of width x height XRGB8888 pixels as 8-bit RGB, exact. The image data is stored
// deflate (no compression), so it needs no zlib and writes the same bytes on every platform;
// a 320 x 240 frame comes to about 226 KiB.
std::vector<uint8_t> encodePng(const uint32_t* pixels, int32_t width, int32_t height);

// zlib's CRC-32 (as PNG chunks use it) of `size` bytes, continuing from `crc`.
uint32_t computeCrc32(uint32_t crc, const uint8_t* bytes, size_t size);

}  // namespace lumiroll
