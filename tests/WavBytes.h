#pragma once
#include <cstdint>
#include <vector>

namespace lumiroll {

// A RIFF WAVE file built field by field, for the tests of what reads one.
struct WavBytes {
    uint16_t format = 1;  // PCM
    uint16_t channels = 2;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    std::vector<uint8_t> data;
    std::vector<uint8_t> extraChunk;  // put between "fmt " and "data"
    uint32_t dataSizeBonus = 0;       // a data size that claims more than the file holds

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out;
        const auto put = [&out](uint32_t v, int n) {
            for (int i = 0; i < n; ++i) out.push_back(uint8_t(v >> (8 * i)));
        };
        const auto tag = [&out](const char* t) {
            for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i]));
        };
        tag("RIFF");
        put(uint32_t(4 + 24 + extraChunk.size() + 8 + data.size()), 4);
        tag("WAVE");
        tag("fmt ");
        put(16, 4);
        put(format, 2);
        put(channels, 2);
        put(rate, 4);
        put(rate * channels * bits / 8, 4);
        put(channels * bits / 8, 2);
        put(bits, 2);
        out.insert(out.end(), extraChunk.begin(), extraChunk.end());
        tag("data");
        put(uint32_t(data.size()) + dataSizeBonus, 4);
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }
};

// 16-bit samples as a WAV file's data holds them, little-endian.
inline std::vector<uint8_t> samples16(const std::vector<int16_t>& values) {
    std::vector<uint8_t> out;
    for (const int16_t v : values) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(uint16_t(v) >> 8));
    }
    return out;
}

// A 16-bit stereo WAV at 44100 Hz holding `seconds` of the constant `value` on both sides.
inline std::vector<uint8_t> constantWav(int16_t value, double seconds) {
    WavBytes wav;
    wav.data = samples16(std::vector<int16_t>(size_t(seconds * 44100) * 2, value));
    return wav.bytes();
}

}  // namespace lumiroll
