#include "image/Picture.h"

#include <algorithm>
#include <cstddef>

#include "platform/ResourceIds.h"
#include "platform/Resources.h"

namespace lumiroll {

uint8_t logoMask[maskWidth * maskHeight];

namespace {

constexpr size_t headerSize = 128;
constexpr size_t maskRowBytes = maskWidth / 8;
// Far beyond any picture of the show; keeps a damaged header from asking for gigabytes.
constexpr int64_t maxPicturePixels = int64_t{1} << 24;

// Bytes past the end read as 0, so a cut-short resource decodes to black instead of reading on.
uint8_t byteAt(std::span<const uint8_t> bytes, size_t position) {
    return position < bytes.size() ? bytes[position] : 0;
}

uint32_t wordAt(std::span<const uint8_t> bytes, size_t position) {
    return byteAt(bytes, position) | uint32_t{byteAt(bytes, position + 1)} << 8;
}

}  // namespace

Surface* decodePicture(std::span<const uint8_t> bytes) {
    if (bytes.size() < headerSize) return nullptr;
    const int64_t width = int64_t{wordAt(bytes, 8)} - wordAt(bytes, 4) + 1;
    const int64_t height = int64_t{wordAt(bytes, 10)} - wordAt(bytes, 6) + 1;
    if (width <= 0 || height <= 0 || width * height > maxPicturePixels) return nullptr;
    const size_t count = static_cast<size_t>(width * height);

    // The indices are decoded into the pixel block itself and mapped through the palette in place.
    uint32_t* pixels = allocatePixels(static_cast<uint32_t>(count));
    std::fill(pixels, pixels + count, 0u);
    size_t position = headerSize;
    size_t n = 0;
    while (n < count && position < bytes.size()) {
        const uint8_t b = bytes[position++];
        if (b < 192) {
            pixels[n++] = b;
            continue;
        }
        if (position >= bytes.size()) break;  // a run without its value stores nothing
        const uint8_t value = bytes[position++];
        const size_t run = std::min<size_t>(b & 63, count - n);
        std::fill(pixels + n, pixels + n + run, uint32_t{value});
        n += run;
    }

    // The byte after the stream is the palette marker, skipped untested.
    const size_t paletteStart = position + 1;
    uint32_t palette[256];
    for (size_t k = 0; k < 256; ++k) {
        const size_t entry = paletteStart + 3 * k;
        palette[k] = uint32_t{byteAt(bytes, entry)} << 16 | uint32_t{byteAt(bytes, entry + 1)} << 8 |
                     byteAt(bytes, entry + 2);
    }
    for (size_t i = 0; i < count; ++i) pixels[i] = palette[pixels[i]];
    return newSurface(static_cast<int32_t>(width), static_cast<int32_t>(height), 32, pixels);
}

Surface* loadPicture(int32_t id) { return decodePicture(findResource(id)); }

void unpackMask(std::span<const uint8_t> bytes) {
    // Stored bottom row first, bit 0 the leftmost pixel; missing bytes leave their pixels clear.
    size_t position = 0;
    for (int32_t row = maskHeight - 1; row >= 0; --row) {
        uint8_t* destination = logoMask + row * maskWidth;
        for (size_t column = 0; column < maskRowBytes; ++column) {
            const uint8_t bits = byteAt(bytes, position++);
            for (int bit = 0; bit < 8; ++bit) *destination++ = (bits >> bit & 1) ? 255 : 0;
        }
    }
}

void unpackMask() { unpackMask(findResource(logoMaskResource)); }

}  // namespace lumiroll
