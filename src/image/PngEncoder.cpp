/*
 * Builds a PNG file by hand: RGB rows with no filtering, wrapped in a zlib stream of uncompressed
 * stored blocks, then placed in IHDR, IDAT and IEND chunks that each end with a CRC-32.
 */
#include "image/PngEncoder.h"

#include <array>
#include <cstring>

namespace lumiroll {
namespace {

// The byte-wise CRC-32 table for the reflected polynomial 0xEDB88320, computed at compile time.
constexpr std::array<uint32_t, 256> crcTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

void putBig32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Chunk layout: big-endian data length, four type bytes, the data, then a CRC over type and data
// only, which is why typeAt marks where the CRC starts.
void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    putBig32(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBig32(out, computeCrc32(0, out.data() + typeAt, out.size() - typeAt));
}

}  // namespace

uint32_t computeCrc32(uint32_t crc, const uint8_t* bytes, size_t size) {
    // Inverting before and after lets a returned value be passed back in as crc to continue over
    // more bytes; a fresh start passes 0.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = crcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::vector<uint8_t> encodePng(const uint32_t* pixels, int32_t width, int32_t height) {
    // The raw image: each row a filter byte (0, none) and its RGB triples.
    const size_t rowBytes = 1 + size_t(width) * 3;
    std::vector<uint8_t> raw(rowBytes * size_t(height));
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = raw.data() + rowBytes * size_t(y);
        row[0] = 0;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
            row[1 + 3 * x] = static_cast<uint8_t>(p >> 16);
            row[2 + 3 * x] = static_cast<uint8_t>(p >> 8);
            row[3 + 3 * x] = static_cast<uint8_t>(p);
        }
    }

    // A zlib stream of stored blocks of up to 65535 bytes, then the Adler-32 of the raw bytes.
    std::vector<uint8_t> zlib = {0x78, 0x01};
    size_t at = 0;
    // A do-while, so an empty image still gets one final block. For a 320 x 240 frame there are
    // 240 rows of 961 bytes, 230640 in all: three full blocks of 65535 and a final block of 34035.
    do {
        const size_t size = raw.size() - at < 65535 ? raw.size() - at : 65535;
        const bool final = at + size == raw.size();
        // Block header: bit 0 marks the final block and type bits 00 mean stored; then LEN and its
        // complement NLEN, little-endian.
        zlib.push_back(final ? 1 : 0);
        zlib.push_back(static_cast<uint8_t>(size));
        zlib.push_back(static_cast<uint8_t>(size >> 8));
        zlib.push_back(static_cast<uint8_t>(~size));
        zlib.push_back(static_cast<uint8_t>(~size >> 8));
        zlib.insert(zlib.end(), raw.begin() + at, raw.begin() + at + size);
        at += size;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (const uint8_t byte : raw) {
        // Adler-32: a starts at 1, and both sums are taken modulo 65521 at each byte so they never
        // overflow.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBig32(zlib, b << 16 | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBig32(header, static_cast<uint32_t>(width));
    putBig32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits a channel, RGB, deflate, no filter choice, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlib);
    putChunk(png, "IEND", {});
    return png;
}

}  // namespace lumiroll
