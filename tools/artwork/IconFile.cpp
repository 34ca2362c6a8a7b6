// Writes the .ico: a 32 x 32 and a 16 x 16 image in 16 colours and a 32 x 32 image in 2 colours,
// each a bottom-up bitmap with its transparency mask.
#include "IconFile.h"

namespace artwork {

namespace {

// Writes the low byte first, as the icon format's little-endian fields need.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::vector<uint8_t> bitmap(const IconImage& icon) {
    const int size = icon.size;
    std::vector<uint8_t> out;
    // Rows pad to whole 4-byte words. At 32 pixels and 4 bits a colour row is 16 bytes and a mask
    // row 4 bytes; at 16 pixels the mask row is still 4 bytes.
    const uint32_t colourRow = uint32_t((size * icon.bits + 31) / 32 * 4), maskRow = uint32_t((size + 31) / 32 * 4);
    // A 40-byte bitmap header follows: width, doubled height, one plane, bits per pixel, no
    // compression, the pixel data size, then four zero fields.
    put32(out, 40);
    put32(out, uint32_t(size));
    put32(out, uint32_t(size * 2));  // colour and mask stacked
    put16(out, 1);
    put16(out, uint32_t(icon.bits));
    put32(out, 0);
    put32(out, (colourRow + maskRow) * uint32_t(size));
    put32(out, 0), put32(out, 0), put32(out, 0), put32(out, 0);
    // The table always holds 2^bits entries in blue, green, red, zero order; entries past the
    // palette are written black.
    for (size_t k = 0; k < size_t(1) << icon.bits; ++k) {
        const uint32_t c = k < icon.palette.size() ? icon.palette[k] : 0;
        out.push_back(uint8_t(c)), out.push_back(uint8_t(c >> 8)), out.push_back(uint8_t(c >> 16)), out.push_back(0);
    }
    // Rows go bottom-up, and pixels pack high bits first. At 4 bits, x = 0 lands in the top nibble
    // (shift 4) and x = 1 in the low nibble.
    for (int y = size - 1; y >= 0; --y) {
        std::vector<uint8_t> row(colourRow, 0);
        for (int x = 0; x < size; ++x) {
            const uint8_t index = icon.indices[size_t(y * size + x)];
            const int bit = x * icon.bits;
            row[size_t(bit / 8)] |= uint8_t(index << (8 - icon.bits - bit % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    // A set mask bit marks a transparent pixel, with the leftmost pixel in bit 7.
    for (int y = size - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskRow, 0);
        for (int x = 0; x < size; ++x)
            if (!icon.opaque[size_t(y * size + x)]) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

std::vector<uint8_t> iconFile(const std::vector<IconImage>& images) {
    std::vector<uint8_t> out;
    put16(out, 0);
    put16(out, 1);
    put16(out, uint32_t(images.size()));
    std::vector<std::vector<uint8_t>> bitmaps;
    for (const IconImage& image : images) bitmaps.push_back(bitmap(image));
    // The bitmaps are built first so each directory entry can carry its byte count and offset.
    // Data starts after the 6-byte header and one 16-byte entry per image.
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        out.push_back(uint8_t(images[i].size));
        out.push_back(uint8_t(images[i].size));
        // The colour count byte is 16 for 4-bit images and 2 for 1-bit ones.
        out.push_back(uint8_t(1 << images[i].bits));
        out.push_back(0);
        put16(out, 1);
        put16(out, uint32_t(images[i].bits));
        put32(out, uint32_t(bitmaps[i].size()));
        put32(out, offset);
        offset += uint32_t(bitmaps[i].size());
    }
    for (const auto& b : bitmaps) out.insert(out.end(), b.begin(), b.end());
    return out;
}

IconImage iconImage(const Image& image, int bits) {
    IconImage icon{image.width, bits, {}, {}, {}};
    // A pixel is opaque when its coverage is at least half; both paths use this, and it becomes
    // the mask.
    for (size_t i = 0; i < image.rgb.size(); ++i) icon.opaque.push_back(image.alpha.v[i] >= 0.5f);
    if (bits == 1) {
        // Light parts white, the rest and the outer edge black.
        icon.palette = {0x000000, 0xFFFFFF};
        // Pixels are indexed as size x size taken from the width, so the picture must be square.
        const int size = image.width;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const size_t i = size_t(y * size + x);
                bool edge = false;
                for (int d = 0; d < 4; ++d) {
                    const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
                    edge |= nx < 0 || ny < 0 || nx >= size || ny >= size || !icon.opaque[size_t(ny * size + nx)];
                }
                const Rgb& p = image.rgb[i];
                // A pixel is white only if it and all four neighbours are opaque and its weighted
                // brightness exceeds 0.33.
                icon.indices.push_back(!edge && 0.3f * p.r + 0.59f * p.g + 0.11f * p.b > 0.33f ? 1 : 0);
            }
        return icon;
    }
    Image covered = image;
    // Forcing coverage to exactly 0 or 1 lets quantise send every transparent pixel to index 0,
    // and it treats opaque pixels the same whatever their original coverage.
    for (size_t i = 0; i < covered.rgb.size(); ++i) covered.alpha.v[i] = icon.opaque[i] ? 1.0f : 0.0f;
    // Entry 0 is black for the transparent pixels.
    const Indexed indexed = quantise(covered, 0, 1 << bits);
    icon.indices = indexed.indices;
    icon.palette = indexed.palette;
    return icon;
}

}  // namespace artwork
