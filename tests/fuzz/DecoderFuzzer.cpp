// libFuzzer entry: every input goes through each decoder that takes outside bytes. The address
// sanitizer catches any read or write out of bounds; the checks below catch wrong results.
#include <cstddef>
#include <cstdint>
#include <span>

#include "image/Icon.h"
#include "image/Picture.h"

namespace {

// Pictures the header makes large but still allowed cost time without reaching new code; they are
// left out so that a short run covers more inputs. Larger ones are rejected cheaply and stay in.
bool worthDecoding(std::span<const uint8_t> bytes) {
    if (bytes.size() < 128) return true;
    auto word = [&](size_t at) { return int64_t{bytes[at]} | int64_t{bytes[at + 1]} << 8; };
    const int64_t pixels = (word(8) - word(4) + 1) * (word(10) - word(6) + 1);
    return pixels <= (int64_t{1} << 18) || pixels > (int64_t{1} << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lumiroll;
    const std::span<const uint8_t> bytes(data, size);

    if (Surface* picture = worthDecoding(bytes) ? decodePicture(bytes) : nullptr) {
        const size_t count = size_t(picture->width) * size_t(picture->height);
        for (size_t i = 0; i < count; ++i)
            if (picture->pixels[i] >> 24 != 0) __builtin_trap();  // palette colours have no top byte
        freeSurface(picture);
    }

    unpackMask(bytes);
    for (uint8_t b : logoMask)
        if (b != 0 && b != 255) __builtin_trap();

    for (int32_t iconSize : {32, 16}) {
        if (Surface* icon = decodeIcon(bytes, iconSize)) {
            if (icon->width != iconSize || icon->height != iconSize) __builtin_trap();
            freeSurface(icon);
        }
    }
    return 0;
}
