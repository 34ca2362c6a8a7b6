#pragma once
#include <cstdint>
#include <string>

namespace lumiroll {

// zlib's CRC-32 of count XRGB8888 pixels taken as little-endian bytes, on any machine.
uint32_t pixelsCrc32(const uint32_t* pixels, uint32_t count);

// "k t_k crc32", the crc as eight lower-case hex digits; no newline.
std::string hashLine(int64_t k, int64_t ms, uint32_t crc);

}  // namespace lumiroll
