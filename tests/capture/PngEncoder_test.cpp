// The screenshot encoder of the viewer, checked against zlib, which the capture tool links anyway.
#include "image/PngEncoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace lumiroll {
namespace {

// Reads the big-endian 32-bit value that starts at byte offset at, the order PNG uses for chunk
// lengths, IHDR sizes and CRCs; bytes at to at+3 must lie inside b.
uint32_t big32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// The standard CRC-32 check value over the ASCII digits 1 to 9, starting from 0 as zlib's crc32
// does.
TEST(PngEncoder, CrcIsZlibs) {
    const std::string check = "123456789";
    EXPECT_EQ(computeCrc32(0, reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0xCBF43926u);
}

// A frame large enough for several stored blocks decodes, through zlib, to its exact RGB rows,
// and every chunk's CRC holds.
TEST(PngEncoder, FrameRoundTripsThroughZlib) {
    const int32_t width = 320, height = 240;
    std::vector<uint32_t> frame(size_t(width) * height);
    // Scrambled index values masked to 24 bits give varied colours with a zero top byte, so each
    // pixel can be compared whole with the three RGB bytes decoded from it.
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    const std::vector<uint8_t> png = encodePng(frame.data(), width, height);

    ASSERT_EQ(std::string(png.begin(), png.begin() + 8), "\x89PNG\r\n\x1A\n");
    std::vector<uint8_t> idat;
    std::vector<std::string> chunks;
    // Walks the chunks after the 8-byte signature; each has a 4-byte length, a 4-byte type, length
    // data bytes and a 4-byte CRC, hence the step of 12 + length.
    for (size_t at = 8; at < png.size();) {
        const uint32_t length = big32(png, at);
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        chunks.push_back(type);
        // The CRC covers the type and the data but not the length field, so it starts at at+4 and
        // spans length+4 bytes.
        EXPECT_EQ(big32(png, at + 8 + length), computeCrc32(0, png.data() + at + 4, length + 4)) << type;
        if (type == "IHDR") {
            // IHDR data starts at at+8 with width and height, followed by bit depth and colour
            // type.
            EXPECT_EQ(big32(png, at + 8), 320u);
            EXPECT_EQ(big32(png, at + 12), 240u);
            EXPECT_EQ(png[at + 16], 8);  // bits per channel
            EXPECT_EQ(png[at + 17], 2);  // RGB
        }
        // The data of every IDAT chunk, joined in order, forms one zlib stream.
        if (type == "IDAT") idat.insert(idat.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
        at += 12 + length;
    }
    EXPECT_EQ(chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    // Each decoded row is one filter byte followed by 3 bytes per pixel: 240 * (1 + 960) = 230640
    // bytes.
    std::vector<uint8_t> raw(size_t(height) * (1 + 3 * width));
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, idat.data(), idat.size()), Z_OK);
    // uncompress sets rawSize to the bytes it wrote, so equality shows that no row is missing.
    ASSERT_EQ(rawSize, raw.size());
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = raw.data() + size_t(y) * (1 + 3 * width);
        // Filter type 0 leaves the bytes as they are, so they can be compared directly with the
        // frame.
        ASSERT_EQ(row[0], 0);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = frame[size_t(y) * width + x];
            // Reassembles the R, G and B bytes into 0xRRGGBB.
            ASSERT_EQ(uint32_t{row[1 + 3 * x]} << 16 | uint32_t{row[2 + 3 * x]} << 8 | row[3 + 3 * x], p) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace lumiroll
