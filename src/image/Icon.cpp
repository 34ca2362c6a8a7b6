/*
 * Decodes a Windows icon (ICO) byte buffer into a size x size 32-bit surface, or returns nullptr
 * when anything is malformed or no entry fits. It scans the directory for the matching square
 * entry with the most bits per pixel, bounds-checks its image, then reads the bitmap header,
 * palette, colour rows and mask rows. Only 1, 4 and 8-bit paletted bitmaps are handled; opaque
 * pixels get alpha 0xFF, and masked pixels stay 0.
 */
#include "image/Icon.h"

#include <algorithm>
#include <cstddef>

namespace lumiroll {

namespace {

constexpr size_t directorySize = 6;
constexpr size_t entrySize = 16;
constexpr size_t infoHeaderSize = 40;

// Little-endian reads with no bounds check, so every call is preceded by a length check on the
// span.
uint32_t read16(std::span<const uint8_t> bytes, size_t at) { return bytes[at] | uint32_t{bytes[at + 1]} << 8; }
uint32_t read32(std::span<const uint8_t> bytes, size_t at) { return read16(bytes, at) | read16(bytes, at + 2) << 16; }

}  // namespace

Surface* decodeIcon(std::span<const uint8_t> bytes, int32_t size) {
    // A directory byte of 0 encodes 256, so no entry can be larger.
    if (size <= 0 || size > 256 || bytes.size() < directorySize) return nullptr;
    if (read16(bytes, 0) != 0 || read16(bytes, 2) != 1) return nullptr;
    const size_t count = read16(bytes, 4);
    // count is at most 65535, so count * 16 cannot overflow.
    if (bytes.size() < directorySize + count * entrySize) return nullptr;

    // Among the entries of this size, the one with the most bits per pixel.
    size_t chosen = count;
    uint32_t chosenBits = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = directorySize + i * entrySize;
        const int32_t width = bytes[entry] == 0 ? 256 : bytes[entry];
        const int32_t height = bytes[entry + 1] == 0 ? 256 : bytes[entry + 1];
        const uint32_t bits = read16(bytes, entry + 6);
        // The strict comparison keeps the first of equally deep entries and never picks an entry
        // claiming 0 bits.
        if (width == size && height == size && bits > chosenBits) chosen = i, chosenBits = bits;
    }
    if (chosen == count) return nullptr;
    const size_t entry = directorySize + chosen * entrySize;
    const uint64_t length = read32(bytes, entry + 8), offset = read32(bytes, entry + 12);
    // Written as a subtraction so offset + length cannot overflow: offset 100 in a 150-byte buffer
    // allows at most 50 bytes.
    if (offset > bytes.size() || length > bytes.size() - offset) return nullptr;
    const std::span<const uint8_t> image = bytes.subspan(static_cast<size_t>(offset), static_cast<size_t>(length));

    // The bitmap: header, palette, colour rows and mask rows, both bottom-up and padded to 4 bytes.
    if (image.size() < infoHeaderSize) return nullptr;
    const size_t headerSize = read32(image, 0);
    const uint32_t bits = read16(image, 14);
    // The stored height is doubled because it counts the colour rows and the mask rows, and
    // compression must be 0.
    if (headerSize < infoHeaderSize || headerSize > image.size() || read32(image, 4) != uint32_t(size) ||
        read32(image, 8) != uint32_t(2 * size) || read32(image, 16) != 0)
        return nullptr;
    if (bits != 1 && bits != 4 && bits != 8) return nullptr;
    const size_t usedColours = read32(image, 32);
    const size_t paletteSize = (usedColours != 0 && usedColours < (size_t{1} << bits)) ? usedColours : size_t{1} << bits;
    const size_t side = static_cast<size_t>(size);
    // For size 16 at 4 bits, a colour row is (64 + 31) / 32 * 4 = 8 bytes and a mask row is 4.
    const size_t colourRow = (side * bits + 31) / 32 * 4, maskRow = (side + 31) / 32 * 4;
    const size_t paletteAt = headerSize, colourAt = paletteAt + 4 * paletteSize, maskAt = colourAt + colourRow * side;
    if (maskAt + maskRow * side > image.size()) return nullptr;

    uint32_t* pixels = allocatePixels(static_cast<uint32_t>(side * side));
    for (size_t y = 0; y < side; ++y) {
        const size_t row = side - 1 - y;
        for (size_t x = 0; x < side; ++x) {
            const size_t bit = x * bits;
            // Pixels are packed from the high bits: at 4 bits, x = 1 gives bit 4, byte 0, shift 0,
            // so the low nibble.
            const uint32_t index = image[colourAt + row * colourRow + bit / 8] >> (8 - bits - bit % 8) & ((1u << bits) - 1);
            const bool transparent = image[maskAt + row * maskRow + x / 8] >> (7 - x % 8) & 1;
            uint32_t pixel = 0;
            if (!transparent && index < paletteSize) {
                const size_t at = paletteAt + 4 * index;  // blue, green, red, unused
                pixel = 0xFF000000u | uint32_t{image[at + 2]} << 16 | uint32_t{image[at + 1]} << 8 | image[at];
            } else if (!transparent) {
                pixel = 0xFF000000u;  // an index beyond the palette shows black
            }
            pixels[y * side + x] = pixel;
        }
    }
    return newSurface(size, size, 32, pixels);
}

}  // namespace lumiroll
