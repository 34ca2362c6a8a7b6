/*
 * Tests decodeWave on WAV bytes built by a local Wave helper whose RIFF size field is always 0, so
 * the decoder must find its chunks without it. The cases cover unchanged 16-bit stereo, 8-bit mono
 * widening, linear upsampling from half rate, skipped foreign chunks, a data size that overshoots
 * the file, and refusal of formats, cuts and rates it cannot handle.
 */
#include "audio/WaveFile.h"

#include <gtest/gtest.h>


namespace lumiroll {
namespace {

struct Wave {
    uint16_t format = 1;
    uint16_t channels = 2;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    std::vector<uint8_t> data;
    std::vector<uint8_t> extraChunk;  // put between "fmt " and "data"
    uint32_t dataSizeBonus = 0;       // a data size that claims more than the file holds

    // The layout is a 12-byte RIFF header, a 24-byte fmt chunk with a 16-byte body, the optional
    // extra chunk, then the 8-byte data header and the samples.
    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out;
        const auto put = [&out](uint32_t v, int n) {
            for (int i = 0; i < n; ++i) out.push_back(uint8_t(v >> (8 * i)));
        };
        const auto tag = [&out](const char* t) {
            for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i]));
        };
        tag("RIFF");
        put(0, 4);  // readers do not need the RIFF size
        tag("WAVE");
        tag("fmt ");
        put(16, 4);
        put(format, 2);
        put(channels, 2);
        put(rate, 4);
        // Byte rate is rate × channels × bits / 8, so the defaults give 44100 × 2 × 2 = 176400;
        // block align on the next line is 4.
        put(rate * channels * bits / 8, 4);
        put(channels * bits / 8, 2);
        put(bits, 2);
        out.insert(out.end(), extraChunk.begin(), extraChunk.end());
        tag("data");
        // The declared size may exceed the bytes written by dataSizeBonus, to test clamping.
        put(uint32_t(data.size()) + dataSizeBonus, 4);
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }
};

// Each sample is written low byte first: −2 becomes 0xFE, 0xFF.
std::vector<uint8_t> samples16(std::initializer_list<int16_t> values) {
    std::vector<uint8_t> out;
    for (int16_t v : values) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(uint16_t(v) >> 8));
    }
    return out;
}

TEST(WaveFile, StereoAtTheOutputRateComesOutUnchanged) {
    Wave wave;
    wave.data = samples16({1, -2, 32767, -32768, 0, 5});
    EXPECT_EQ(decodeWave(wave.bytes(), 44100), (std::vector<int16_t>{1, -2, 32767, -32768, 0, 5}));
}

TEST(WaveFile, EightBitMonoIsCentredScaledAndDoubled) {
    Wave wave;
    wave.channels = 1;
    wave.bits = 8;
    wave.data = {0x80, 0xFF, 0x00};
    // Unsigned 8-bit is centred and scaled by 256 (0xFF → 32512, 0x00 → −32768), then copied to
    // both sides.
    EXPECT_EQ(decodeWave(wave.bytes(), 44100), (std::vector<int16_t>{0, 0, 32512, 32512, -32768, -32768}));
}

TEST(WaveFile, HalfRateIsInterpolatedLinearly) {
    Wave wave;
    wave.channels = 1;
    // Going from 22050 to 44100 doubles the frame count, so each source frame yields two output
    // frames.
    wave.rate = 22050;
    wave.data = samples16({0, 100, -100});
    // Each source frame, then the midpoint to the next; the last frame has no successor.
    EXPECT_EQ(decodeWave(wave.bytes(), 44100),
              (std::vector<int16_t>{0, 0, 50, 50, 100, 100, 0, 0, -100, -100, -100, -100}));
}

TEST(WaveFile, SkipsOtherChunksWithTheirPadByte) {
    Wave wave;
    wave.extraChunk = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    wave.data = samples16({7, 8});
    EXPECT_EQ(decodeWave(wave.bytes(), 44100), (std::vector<int16_t>{7, 8}));
}

TEST(WaveFile, ADataSizePastTheEndIsCutToTheFile) {
    Wave wave;
    wave.data = samples16({7, 8, 9});  // one and a half frames: the half is dropped
    wave.dataSizeBonus = 1000;
    // The trailing 9 is half a stereo frame, so only the frame 7, 8 remains after clamping to the
    // file's end.
    EXPECT_EQ(decodeWave(wave.bytes(), 44100), (std::vector<int16_t>{7, 8}));
}

TEST(WaveFile, RefusesWhatItCannotPlay) {
    Wave floats;
    floats.format = 3;
    Wave deep;
    deep.bits = 24;
    Wave surround;
    surround.channels = 6;
    // Each variant changes one field: format 3, 24 bits or 6 channels. The 48 data bytes are whole
    // frames for all three, so only the format decides.
    for (Wave wave : {floats, deep, surround}) {
        wave.data = std::vector<uint8_t>(48, 1);
        EXPECT_TRUE(decodeWave(wave.bytes(), 44100).empty()) << wave.format << " " << wave.bits;
    }
    Wave good;
    good.data = samples16({1, 2});
    const std::vector<uint8_t> bytes = good.bytes();
    // The complete file is 48 bytes; each cut ends before the first sample.
    for (size_t cut : {0, 11, 20, 43}) {
        EXPECT_TRUE(decodeWave(std::span(bytes).first(cut), 44100).empty()) << cut;
    }
    // Output rate 0 must also give an empty result.
    EXPECT_TRUE(decodeWave(bytes, 0).empty());
}

}  // namespace
}  // namespace lumiroll
