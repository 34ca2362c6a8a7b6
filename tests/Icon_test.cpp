/*
 * Tests icon decoding against files built here by a small ICO writer. For a requested size, the
 * decoder must pick the image with the most colours, map indices through the palette to opaque
 * pixels and clear masked pixels. It must return null for a missing size, empty input or any
 * truncated file.
 */
#include "image/Icon.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumiroll {
namespace {

using Bytes = std::vector<uint8_t>;

// One image to encode: bits per index is 1 or 4, and indices and transparency flags each hold size
// * size entries.
struct IconImage {
    int size, bits;
    std::vector<uint32_t> palette;  // XRGB
    std::vector<int> indices;       // top row first
    std::vector<bool> transparent;  // top row first
};

// Appends value little-endian in the given number of bytes.
void put(Bytes& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A minimal .ico writer: directory, then each bitmap with its palette, colour rows and mask rows.
Bytes iconFile(const std::vector<IconImage>& images) {
    std::vector<Bytes> bitmaps;
    for (const IconImage& image : images) {
        Bytes b;
        // Rows pad to whole 32-bit words: 3 pixels at 4 bits is 12 bits, so 4 bytes, and the 1-bit
        // mask row of 3 pixels is also 4 bytes.
        const size_t colourRow = (size_t(image.size) * size_t(image.bits) + 31) / 32 * 4;
        const size_t maskRow = (size_t(image.size) + 31) / 32 * 4;
        // Info header: its own size 40, the width, and twice the height because colour rows and
        // mask rows are stacked.
        for (uint32_t v : {40u, uint32_t(image.size), uint32_t(2 * image.size)}) put(b, v, 4);
        put(b, 1, 2), put(b, uint32_t(image.bits), 2);
        for (int i = 0; i < 6; ++i) put(b, 0, 4);
        for (uint32_t colour : image.palette) put(b, colour, 4);  // little-endian XRGB is B, G, R, 0
        // Rows are stored bottom-up, so the last image row is written first.
        for (int y = image.size - 1; y >= 0; --y) {
            Bytes row(colourRow, 0);
            for (int x = 0; x < image.size; ++x) {
                const int bit = x * image.bits;
                // The shift 8 - bits - bit % 8 puts the leftmost pixel in the high bits: at 4
                // bits, x = 0 shifts by 4 and x = 1 by 0; at 1 bit, x = 0 shifts by 7.
                row[size_t(bit / 8)] |= uint8_t(image.indices[size_t(y * image.size + x)] << (8 - image.bits - bit % 8));
            }
            b.insert(b.end(), row.begin(), row.end());
        }
        for (int y = image.size - 1; y >= 0; --y) {
            Bytes row(maskRow, 0);
            for (int x = 0; x < image.size; ++x)
                if (image.transparent[size_t(y * image.size + x)]) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
            b.insert(b.end(), row.begin(), row.end());
        }
        bitmaps.push_back(b);
    }
    Bytes out;
    put(out, 0, 2), put(out, 1, 2), put(out, uint32_t(images.size()), 2);
    // Image data begins after the 6-byte header and one 16-byte directory entry per image.
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        out.push_back(uint8_t(images[i].size)), out.push_back(uint8_t(images[i].size));
        // The colour-count byte is 16 for 4-bit images and 2 otherwise.
        out.push_back(uint8_t(images[i].bits == 4 ? 16 : 2)), out.push_back(0);
        put(out, 1, 2), put(out, uint32_t(images[i].bits), 2);
        put(out, uint32_t(bitmaps[i].size()), 4), put(out, offset, 4);
        offset += uint32_t(bitmaps[i].size());
    }
    for (const Bytes& b : bitmaps) out.insert(out.end(), b.begin(), b.end());
    return out;
}

// Three images like the program's: 2 x 2 in 2 colours, 3 x 3 in 16 colours, 2 x 2 in 16 colours.
Bytes sample() {
    std::vector<uint32_t> sixteen(16);
    // Entry k has red 0x11 * k, green 0x44 and blue 0x11 * (15 - k): entry 0 is 0x0044FF and entry
    // 15 is 0xFF4400.
    for (uint32_t k = 0; k < 16; ++k) sixteen[k] = k * 0x110000 + (15 - k) * 0x11 + 0x4400;
    return iconFile({{2, 1, {0x000000, 0xFFFFFF}, {1, 0, 0, 1}, {false, false, false, false}},
                     {3, 4, sixteen, {1, 2, 3, 4, 5, 6, 7, 8, 15}, {true, false, false, false, false, false, false, false, false}},
                     {2, 4, sixteen, {15, 14, 13, 0}, {false, false, true, false}}});
}

// Size 2 exists at both 1 and 4 bits, and the 4-bit image must win. Pixel 1 is palette entry 14,
// 0xEE4411, with alpha 0xFF added.
TEST(Icon, DecodesTheImageOfTheSizeWithTheMostColours) {
    const Bytes file = sample();
    Surface* icon = decodeIcon(file, 2);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->width, 2);
    // Top row first, high nibble leftmost, a set mask bit clears the whole pixel.
    EXPECT_EQ(std::vector<uint32_t>(icon->pixels, icon->pixels + 4),
              (std::vector<uint32_t>{0xFFFF4400, 0xFFEE4411, 0x00000000, 0xFF0044FF}));
    freeSurface(icon);

    icon = decodeIcon(file, 3);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixels[0], 0u);
    EXPECT_EQ(icon->pixels[1], 0xFF2244DDu);
    EXPECT_EQ(icon->pixels[8], 0xFFFF4400u);
    freeSurface(icon);

    // A missing 16-pixel image and an empty file both give null.
    EXPECT_EQ(decodeIcon(file, 16), nullptr);
    EXPECT_EQ(decodeIcon({}, 2), nullptr);
}

TEST(Icon, TwoColourImagesReadTheHighBitFirst) {
    const Bytes file = iconFile({{2, 1, {0x102030, 0xFFFFFF}, {1, 0, 0, 1}, {false, false, false, false}}});
    Surface* icon = decodeIcon(file, 2);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(std::vector<uint32_t>(icon->pixels, icon->pixels + 4),
              (std::vector<uint32_t>{0xFFFFFFFF, 0xFF102030, 0xFF102030, 0xFFFFFFFF}));
    freeSurface(icon);
}

TEST(Icon, CutShortFilesGiveNullInsideTheirBounds) {
    const Bytes whole = sample();
    for (size_t size = 0; size < whole.size(); ++size) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(size));
        // The 2 x 2 16-colour image is the last in the file: any cut loses part of it.
        Surface* icon = decodeIcon(cut, 2);
        EXPECT_EQ(icon, nullptr) << size;
        freeSurface(icon);
    }
}

}  // namespace
}  // namespace lumiroll
