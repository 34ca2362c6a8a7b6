/*
 * Writes the picture and mask resources in the layouts that decodePicture and unpackMask read
 * back. encodePicture fills a 128-byte header, then adds run-length rows and a trailing palette;
 * packMask turns one byte a pixel into bits.
 */
#include "image/PictureEncoder.h"

#include "image/Picture.h"

namespace lumiroll {

namespace {

// Little-endian 16-bit store into the header, which is already sized; position + 1 must lie inside
// out.
void putWord(std::vector<uint8_t>& out, size_t position, uint32_t value) {
    out[position] = static_cast<uint8_t>(value);
    out[position + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

std::vector<uint8_t> encodePicture(int32_t width, int32_t height, std::span<const uint8_t> indices,
                                   std::span<const uint32_t> palette) {
    std::vector<uint8_t> out(128, 0);
    out[0] = 10;  // manufacturer
    out[1] = 5;   // version: 256-colour palette at the end
    out[2] = 1;   // run-length encoding
    out[3] = 8;   // bits per pixel
    // Only the maximum corners are written. The minimums at 4 and 6 stay 0, so decodePicture's max
    // - min + 1 gives back width and height.
    putWord(out, 8, static_cast<uint32_t>(width - 1));
    putWord(out, 10, static_cast<uint32_t>(height - 1));
    putWord(out, 12, 72);
    putWord(out, 14, 72);
    out[65] = 1;  // planes
    putWord(out, 66, static_cast<uint32_t>(width));
    putWord(out, 68, 1);  // colour palette

    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = indices.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int32_t x = 0; x < width;) {
            const uint8_t value = row[x];
            int32_t run = 1;
            while (run < 63 && x + run < width && row[x + run] == value) ++run;
            // A lone byte below 192 is written as itself. Any value of 192 or more needs a count
            // byte even for a run of 1, because the reader takes such bytes as run headers: a
            // single 200 becomes 193, 200.
            if (run > 1 || value >= 192) out.push_back(static_cast<uint8_t>(192 | run));
            out.push_back(value);
            x += run;
        }
    }

    out.push_back(12);
    for (size_t k = 0; k < 256; ++k) {
        const uint32_t colour = k < palette.size() ? palette[k] : 0;
        out.push_back(static_cast<uint8_t>(colour >> 16));
        out.push_back(static_cast<uint8_t>(colour >> 8));
        out.push_back(static_cast<uint8_t>(colour));
    }
    return out;
}

std::vector<uint8_t> packMask(std::span<const uint8_t> mask) {
    std::vector<uint8_t> out;
    // 40 bytes a row, 5120 in all. Rows go out bottom first with bit 0 the leftmost pixel, the
    // order unpackMask expects; mask must hold 320 x 128 bytes.
    out.reserve(maskWidth / 8 * maskHeight);
    for (int32_t row = maskHeight - 1; row >= 0; --row)
        for (int32_t column = 0; column < maskWidth; column += 8) {
            uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (mask[static_cast<size_t>(row * maskWidth + column + bit)] != 0) bits |= 1 << bit;
            out.push_back(bits);
        }
    return out;
}

}  // namespace lumiroll
