/*
 * Scans the RIFF chunk list for the format and the sample data, then builds every output frame by
 * linear interpolation between two source frames, widening 8-bit and mono input to 16-bit stereo
 * on the way.
 */
#include "audio/WavDecoder.h"

#include <algorithm>

namespace lumiroll {

namespace {

// Little-endian, as RIFF stores its fields.
uint32_t read16(std::span<const uint8_t> bytes, size_t at) { return bytes[at] | bytes[at + 1] << 8; }
uint32_t read32(std::span<const uint8_t> bytes, size_t at) {
    return read16(bytes, at) | read16(bytes, at + 2) << 16;
}
bool tagAt(std::span<const uint8_t> bytes, size_t at, const char (&tag)[5]) {
    return std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

struct Format {
    uint32_t channels = 0;
    uint32_t rate = 0;
    uint32_t bits = 0;
};

}  // namespace

std::vector<int16_t> decodeWav(std::span<const uint8_t> bytes, int32_t rate) {
    if (rate <= 0 || bytes.size() < 12 || !tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) return {};
    Format format;
    std::span<const uint8_t> data;
    // Chunks: an 8-byte header (tag, size), the body, a pad byte after an odd size.
    for (size_t at = 12; at + 8 <= bytes.size() && data.empty();) {
        const size_t body = at + 8;
        // A size running past the end of the file is cut to the bytes there are.
        const size_t size = std::min<size_t>(read32(bytes, at + 4), bytes.size() - body);
        if (tagAt(bytes, at, "fmt ") && size >= 16) {
            if (read16(bytes, body) != 1) return {};  // PCM only
            format = {read16(bytes, body + 2), read32(bytes, body + 4), read16(bytes, body + 14)};
        } else if (tagAt(bytes, at, "data")) {
            data = bytes.subspan(body, size);
        }
        at = body + size + (size & 1);
    }
    if (format.channels < 1 || format.channels > 2 || (format.bits != 8 && format.bits != 16) ||
        format.rate == 0)
        return {};

    const size_t frameBytes = format.channels * format.bits / 8;
    const size_t frames = data.size() / frameBytes;
    const auto sample = [&](size_t frame, uint32_t channel) -> int32_t {
        // Mono reads channel 0 for both output channels.
        const size_t at = frame * frameBytes + std::min(channel, format.channels - 1) * format.bits / 8;
        // Unsigned 8-bit is centred and scaled: 128 gives 0, 255 gives 32512.
        if (format.bits == 8) return (int32_t{data[at]} - 128) * 256;
        return static_cast<int16_t>(read16(data, at));
    };

    // Output frame i lies at source position i * sourceRate / rate, between two source frames.
    const auto outFrames = static_cast<size_t>(uint64_t{frames} * static_cast<uint32_t>(rate) / format.rate);
    // 1000 frames at 22050 Hz into 44100 Hz give 2000 output frames; no data gives none, so the
    // loop never meets a frame count of 0.
    std::vector<int16_t> stereo(outFrames * 2);
    for (size_t i = 0; i < outFrames; ++i) {
        const uint64_t position = uint64_t{i} * format.rate;
        const size_t frame = static_cast<size_t>(position / static_cast<uint32_t>(rate));
        // At 22050 Hz into 44100 Hz, output frame 3 lies at 66150, so source frame 1 with fraction
        // 22050: halfway to frame 2.
        const auto fraction = static_cast<int64_t>(position % static_cast<uint32_t>(rate));
        // The last source frame pairs with itself.
        const size_t next = std::min(frame + 1, frames - 1);
        for (uint32_t channel = 0; channel < 2; ++channel) {
            const int64_t a = sample(frame, channel);
            const int64_t b = sample(next, channel);
            stereo[2 * i + channel] = static_cast<int16_t>(a + (b - a) * fraction / rate);
        }
    }
    return stereo;
}

}  // namespace lumiroll
