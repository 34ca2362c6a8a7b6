/*
 * Checks the picture decoder against hand-built inputs. The helpers assemble a 128-byte header
 * carrying the two corner coordinates, followed by a run-length stream, a marker byte and a
 * 768-byte palette. The tests then compare the decoded pixels with palette colours looked up index
 * by index. Other tests round-trip the encoder through the decoder, or cut and scramble inputs so
 * the sanitizer can catch out-of-bounds reads. The last tests pack and unpack the 320 by 128 logo
 * mask, whose unpacking fills the shared logoMask array.
 */
#include "image/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "image/PictureEncoder.h"
#include "platform/Resources.h"

namespace lumiroll {
namespace {

using Bytes = std::vector<uint8_t>;

// Every palette entry distinct and with all three channels in play.
uint32_t colourOf(uint32_t k) { return k << 16 | (k ^ 0x5A) << 8 | (255 - k); }

// Builds 768 bytes, three per entry in red, green, blue order, so entry k starts at byte 3k.
Bytes paletteBytes() {
    Bytes palette;
    for (uint32_t k = 0; k < 256; ++k)
        for (int shift : {16, 8, 0}) palette.push_back(static_cast<uint8_t>(colourOf(k) >> shift));
    return palette;
}

// A header for width x height at (xmin, ymin), then the stream, the marker and the palette.
Bytes picture(uint16_t width, uint16_t height, const Bytes& stream, const Bytes& palette = paletteBytes(),
              uint16_t xmin = 0, uint16_t ymin = 0) {
    // The header is 128 bytes, zero apart from the four fixed leading bytes and the corners, so
    // the stream starts at offset 128.
    Bytes bytes(128, 0);
    bytes[0] = 10, bytes[1] = 5, bytes[2] = 1, bytes[3] = 8;
    // Corners are inclusive: xmax = xmin + width - 1, so width 3 at xmin 100 stores 102, and the
    // decoder must add the 1 back.
    const uint16_t fields[] = {xmin, ymin, static_cast<uint16_t>(xmin + width - 1),
                               static_cast<uint16_t>(ymin + height - 1)};
    std::memcpy(bytes.data() + 4, fields, sizeof fields);  // little-endian host
    // Appended byte by byte: GCC 12 misreads range inserts here as out of bounds.
    for (uint8_t b : stream) bytes.push_back(b);
    bytes.push_back(12);
    for (uint8_t b : palette) bytes.push_back(b);
    return bytes;
}

// Reads width times height words as one block, so it assumes rows lie back to back with no padding
// in the pitch.
std::vector<uint32_t> pixelsOf(const Surface& surface) {
    return {surface.pixels, surface.pixels + size_t(surface.width) * size_t(surface.height)};
}

// The pixels a decode must produce: each index replaced by its default palette colour, e.g. index
// 1 gives 0x015BFE.
std::vector<uint32_t> coloured(const Bytes& indices) {
    std::vector<uint32_t> pixels;
    for (uint8_t index : indices) pixels.push_back(colourOf(index));
    return pixels;
}

// One decoder case: a picture size, the raw stream bytes and the palette indices the whole picture
// should decode to.
struct StreamCase {
    const char* what;
    uint16_t width, height;
    Bytes stream;
    Bytes indices;
};

TEST(Picture, DecodesTheRunLengthStream) {
    // 63 copies of 5 then a 9: the 64 pixels of the single-row run-of-63 case.
    Bytes sixtyThreeFives(63, 5);
    sixtyThreeFives.push_back(9);
    // Bytes from 0xC0 up start a run whose count is the low six bits, followed by the value byte;
    // lower bytes are single indices, so an index of 0xC0 or more needs a run of 1 (0xC5 gives
    // 197). Traced on the row-end case, width 4: 1, 2, 3 fill row 0 up to its last pixel, 0xC3 7
    // writes three 7s reaching into row 1, then 8 and 9 follow. In the clipped case 0xFF 6 asks
    // for 63 sixes, but only three pixels are left.
    const StreamCase cases[] = {
        {"literals", 4, 2, {1, 2, 3, 4, 5, 6, 7, 191}, {1, 2, 3, 4, 5, 6, 7, 191}},
        {"run of 0 stores nothing", 4, 1, {0xC0, 9, 1, 2, 0xC0, 8, 3, 4}, {1, 2, 3, 4}},
        {"run of 1 carries a high index", 4, 1, {0xC1, 0xC5, 0xC1, 0xFF, 0xC1, 0, 7}, {197, 255, 0, 7}},
        {"run of 63", 64, 1, {0xFF, 5, 9}, sixtyThreeFives},
        {"run crosses a row end", 4, 2, {1, 2, 3, 0xC3, 7, 8, 9}, {1, 2, 3, 7, 7, 7, 8, 9}},
        {"run clipped at the last pixel", 3, 2, {1, 0xC2, 4, 0xFF, 6}, {1, 4, 4, 6, 6, 6}},
    };
    for (const StreamCase& c : cases) {
        Surface* surface = decodePicture(picture(c.width, c.height, c.stream));
        ASSERT_NE(surface, nullptr) << c.what;
        EXPECT_EQ(surface->width, c.width) << c.what;
        EXPECT_EQ(surface->height, c.height) << c.what;
        EXPECT_EQ(pixelsOf(*surface), coloured(c.indices)) << c.what;
        freeSurface(surface);
    }
}

TEST(Picture, PaletteFollowsTheLastConsumedByteAndIsUsedUnscaled) {
    // The clipped run leaves bytes unread before the end: the palette still starts after the marker
    // that follows the stream, and trailing bytes after the palette are ignored.
    Bytes palette(768, 0);
    // Only entries 7 and 8 are set; the expected pixels carry their bytes unchanged, so the 8-bit
    // channels are not rescaled.
    palette[3 * 7 + 0] = 0x12, palette[3 * 7 + 1] = 0x34, palette[3 * 7 + 2] = 0x56;
    palette[3 * 8 + 0] = 0xFF, palette[3 * 8 + 1] = 0xFF, palette[3 * 8 + 2] = 0xFF;
    // 0xC1 7 is one pixel of index 7, then the literal 8 fills the second pixel of the 2 by 1
    // picture.
    Bytes bytes = picture(2, 1, {0xC1, 7, 8}, palette);
    bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
    Surface* surface = decodePicture(bytes);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(pixelsOf(*surface), (std::vector<uint32_t>{0x00123456, 0x00FFFFFF}));
    EXPECT_EQ(surface->bitsPerPixel, 32);
    // Pitch 8 is 2 pixels of 4 bytes: no row padding at this width.
    EXPECT_EQ(surface->pitch, 8);
    freeSurface(surface);
}

TEST(Picture, SizeComesFromBothCorners) {
    // Corners (100, 7) to (102, 8): the size is xmax - xmin + 1 by ymax - ymin + 1, whatever the
    // position.
    Surface* surface = decodePicture(picture(3, 2, {0xC6, 1}, paletteBytes(), 100, 7));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->width, 3);
    EXPECT_EQ(surface->height, 2);
    freeSurface(surface);
}

// Every run length from 1 to 70 once, values across the whole byte range, split over rows of 97.
TEST(Picture, EncoderRoundTripsEveryRunLength) {
    Bytes indices;
    // Lengths 1 to 70 give 2485 indices. Each value, length * 37 + 190 kept to a byte, differs by
    // 37 from its neighbour's and lands both below and from 0xC0 up. For example, length 1 gives
    // 227, which the encoder must write as a run.
    for (uint32_t length = 1; length <= 70; ++length)
        indices.insert(indices.end(), length, static_cast<uint8_t>(length * 37 + 190));
    // Pads to whole rows: (2485 + 96) / 97 = 26 rows, 2522 indices, with the tail filled with 200.
    indices.resize((indices.size() + 96) / 97 * 97, 200);
    std::vector<uint32_t> palette(256);
    for (uint32_t k = 0; k < 256; ++k) palette[k] = colourOf(k);
    const int32_t height = static_cast<int32_t>(indices.size() / 97);

    const Bytes encoded = encodePicture(97, height, indices, palette);
    // The marker must sit just before the last 768 bytes, so the encoder ends with marker and
    // palette.
    EXPECT_EQ(encoded[encoded.size() - 769], 12);
    Surface* surface = decodePicture(encoded);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->width, 97);
    EXPECT_EQ(surface->height, height);
    EXPECT_EQ(pixelsOf(*surface), coloured(indices));
    freeSurface(surface);
}

TEST(Picture, CutShortResourcesStayInBoundsAndDecodeToBlack) {
    // Indices 1..4 with palette entries 1 and 2 only partly present.
    const Bytes whole = picture(2, 2, {1, 2, 3, 4});
    // The palette starts after the 128-byte header, the four one-byte stream entries and the
    // marker: offset 133.
    const size_t paletteStart = 128 + 4 + 1;
    for (size_t size = 0; size <= whole.size(); ++size) {
        // A copy of exactly `size` bytes, so the sanitizer sees any read past it.
        const Bytes cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(size));
        Surface* surface = decodePicture(cut);
        // Anything shorter than the header holds no picture and must decode to null.
        if (size < 128) {
            EXPECT_EQ(surface, nullptr) << size;
            continue;
        }
        ASSERT_NE(surface, nullptr) << size;
        ASSERT_EQ(surface->width * surface->height, 4);
        for (uint32_t i = 0; i < 4; ++i) {
            // Pixel i holds index i + 1, so its entry starts at 133 + 3(i + 1). Each channel byte
            // the cut removed is expected as 0: at size 138, pixel 0's entry at 136 keeps red and
            // green and loses blue.
            const size_t entry = paletteStart + 3 * (i + 1);
            uint32_t expected = 0;
            for (size_t c = 0; c < 3; ++c)
                if (entry + c < size) expected |= uint32_t{whole[entry + c]} << (16 - 8 * c);
            EXPECT_EQ(surface->pixels[i], expected) << "size " << size << " pixel " << i;
        }
        freeSurface(surface);
    }
}

TEST(Picture, RejectsHeadersWithoutAPicture) {
    Bytes bytes = picture(4, 4, {});
    // Offsets 4, 6, 8 and 10 hold xmin, ymin, xmax and ymax as little-endian 16-bit values; here
    // xmin is 5 and xmax is 0.
    bytes[8] = 0, bytes[9] = 0, bytes[4] = 5;  // xmax below xmin
    EXPECT_EQ(decodePicture(bytes), nullptr);
    bytes = picture(4, 4, {});
    bytes[4] = 1, bytes[8] = 0;  // xmax = xmin - 1: no columns
    EXPECT_EQ(decodePicture(bytes), nullptr);
    bytes = picture(4, 4, {});
    // With both minima 0, maxima of 0xFFFF give 65536 per side, which must be rejected.
    bytes[8] = bytes[9] = bytes[10] = bytes[11] = 0xFF;  // 65536 x 65536
    EXPECT_EQ(decodePicture(bytes), nullptr);
    EXPECT_EQ(decodePicture({}), nullptr);
    // A negative resource number and an unknown one must both fail without a picture.
    EXPECT_EQ(loadPicture(-5), nullptr);
    EXPECT_TRUE(findResource(999999).empty());
}

TEST(Picture, GarbageStaysInBounds) {
    // A fixed pseudo-random byte soup after a small header; the sanitizer run checks the bounds.
    uint32_t state = 12345;
    for (int round = 0; round < 50; ++round) {
        // Sizes cycle through 1..9 wide and 1..5 high while the random tail grows by 13 bytes a
        // round, from none to 637.
        Bytes bytes = picture(static_cast<uint16_t>(1 + round % 9), static_cast<uint16_t>(1 + round % 5), {});
        // Drops the marker and palette that picture appended, leaving just the header.
        bytes.resize(128);
        for (int i = 0; i < round * 13; ++i) {
            // A linear congruential step from a fixed seed, so every run sees the same bytes.
            state = state * 1103515245u + 12345u;
            bytes.push_back(static_cast<uint8_t>(state >> 16));
        }
        Surface* surface = decodePicture(bytes);
        ASSERT_NE(surface, nullptr);
        // Whatever the bytes, the top byte of each pixel must be clear.
        for (uint32_t pixel : pixelsOf(*surface)) EXPECT_EQ(pixel >> 24, 0u);
        freeSurface(surface);
    }
}

// The mask holds 40 bytes per 320-pixel row and 128 rows, 5120 in all. The first byte maps to the
// bottom row, row 127, with bit 0 at column 0 and bit 7 at column 7; set bits unpack to 255.
TEST(Mask, BitZeroIsLeftmostAndRowsRunBottomUp) {
    for (auto [first, setColumn] : {std::pair{0x01, 0}, {0x80, 7}}) {
        Bytes mask(5120, 0);
        mask[0] = static_cast<uint8_t>(first);
        unpackMask(mask);
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(logoMask[127 * 320 + column], column == setColumn ? 255 : 0) << column;
    }
    Bytes mask(5120, 0);
    // The last 40 bytes are the top row, so only row 0 of logoMask comes out set.
    std::fill(mask.begin() + 5080, mask.end(), 0xFF);
    unpackMask(mask);
    EXPECT_TRUE(std::all_of(logoMask, logoMask + 320, [](uint8_t b) { return b == 255; }));
    EXPECT_TRUE(std::all_of(logoMask + 320, logoMask + 320 * 128, [](uint8_t b) { return b == 0; }));
}

TEST(Mask, PackerRoundTripsAndShortInputLeavesTheRestClear) {
    Bytes pattern(320 * 128);
    // About 5 in 13 pixels are set in an irregular pattern, so a swapped bit or row would show.
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = (i * 7919 % 13 < 5) ? 255 : 0;
    const Bytes packed = packMask(pattern);
    ASSERT_EQ(packed.size(), 5120u);
    unpackMask(packed);
    EXPECT_TRUE(std::equal(pattern.begin(), pattern.end(), logoMask));

    // Only the bottom row's bytes: every other row comes out clear, nothing is read beyond.
    const Bytes bottomRow(packed.begin(), packed.begin() + 40);
    unpackMask(bottomRow);
    EXPECT_TRUE(std::equal(pattern.begin() + 127 * 320, pattern.end(), logoMask + 127 * 320));
    EXPECT_TRUE(std::all_of(logoMask, logoMask + 127 * 320, [](uint8_t b) { return b == 0; }));
}

}  // namespace
}  // namespace lumiroll
