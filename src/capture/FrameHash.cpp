/*
 * Computes a CRC-32 over frame pixels in a fixed byte order and formats one line of a frame-hash
 * listing.
 */
#include "capture/FrameHash.h"

#include <zlib.h>

#include <bit>
#include <cstdio>

namespace lumiroll {

uint32_t pixelsCrc32(const uint32_t* pixels, uint32_t count) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // On a little-endian machine the buffer's bytes already come low byte first, so the whole
    // frame goes to zlib in a single call.
    if constexpr (std::endian::native == std::endian::little) {
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(pixels), size_t{count} * 4);
    } else {
        // On other machines the pixels are rewritten low byte first in blocks of 1024 pixels (4096
        // bytes). The CRC carries on across blocks, so the result equals the single-call value.
        uint8_t row[4096];
        uint32_t done = 0;
        while (done < count) {
            const uint32_t n = count - done < 1024 ? count - done : 1024;
            for (uint32_t i = 0; i < n; ++i)
                for (int b = 0; b < 4; ++b) row[i * 4 + b] = static_cast<uint8_t>(pixels[done + i] >> (8 * b));
            crc = crc32_z(crc, row, size_t{n} * 4);
            done += n;
        }
    }
    return static_cast<uint32_t>(crc);
}

std::string hashLine(int64_t k, int64_t ms, uint32_t crc) {
    char line[64];
    // %08x pads with zeros, so a crc of 0x1a2b is written as 00001a2b.
    std::snprintf(line, sizeof line, "%lld %lld %08x", static_cast<long long>(k), static_cast<long long>(ms),
                  static_cast<unsigned>(crc));
    return line;
}

}  // namespace lumiroll
