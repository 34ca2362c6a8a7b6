/*
 * Tests decodeWav, which turns WAV bytes into interleaved 16-bit stereo at a requested output
 * rate. It checks unchanged pass-through, widening of 8-bit mono, linear upsampling, skipping of
 * foreign chunks and clamping of an oversized data size. Any unsupported or cut input must give an
 * empty result.
 */
#include "audio/WavDecoder.h"

#include <gtest/gtest.h>

#include "WavBytes.h"

namespace lumiroll {
namespace {

TEST(WavDecoder, StereoAtTheOutputRateComesOutUnchanged) {
    WavBytes wave;
    wave.data = samples16({1, -2, 32767, -32768, 0, 5});
    EXPECT_EQ(decodeWav(wave.bytes(), 44100), (std::vector<int16_t>{1, -2, 32767, -32768, 0, 5}));
}

TEST(WavDecoder, EightBitMonoIsCentredScaledAndDoubled) {
    WavBytes wave;
    wave.channels = 1;
    wave.bits = 8;
    wave.data = {0x80, 0xFF, 0x00};
    // 8-bit samples are unsigned: (b − 128) × 256 gives 0x80 → 0, 0xFF → 32512 and 0x00 → −32768,
    // and each mono sample is written to both channels.
    EXPECT_EQ(decodeWav(wave.bytes(), 44100), (std::vector<int16_t>{0, 0, 32512, 32512, -32768, -32768}));
}

TEST(WavDecoder, HalfRateIsInterpolatedLinearly) {
    WavBytes wave;
    wave.channels = 1;
    wave.rate = 22050;
    wave.data = samples16({0, 100, -100});
    // Each source frame, then the midpoint to the next; the last frame has no successor.
    EXPECT_EQ(decodeWav(wave.bytes(), 44100),
              (std::vector<int16_t>{0, 0, 50, 50, 100, 100, 0, 0, -100, -100, -100, -100}));
}

TEST(WavDecoder, SkipsOtherChunksWithTheirPadByte) {
    WavBytes wave;
    // A LIST chunk with a 3-byte body is followed by one pad byte, so the decoder must skip 4
    // bytes, not 3.
    wave.extraChunk = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    wave.data = samples16({7, 8});
    EXPECT_EQ(decodeWav(wave.bytes(), 44100), (std::vector<int16_t>{7, 8}));
}

TEST(WavDecoder, ADataSizePastTheEndIsCutToTheFile) {
    WavBytes wave;
    wave.data = samples16({7, 8, 9});  // one and a half frames: the half is dropped
    wave.dataSizeBonus = 1000;
    EXPECT_EQ(decodeWav(wave.bytes(), 44100), (std::vector<int16_t>{7, 8}));
}

TEST(WavDecoder, RefusesWhatItCannotPlay) {
    WavBytes floats;
    floats.format = 3;
    WavBytes deep;
    deep.bits = 24;
    WavBytes surround;
    surround.channels = 6;
    for (WavBytes wave : {floats, deep, surround}) {
        wave.data = std::vector<uint8_t>(48, 1);
        EXPECT_TRUE(decodeWav(wave.bytes(), 44100).empty()) << wave.format << " " << wave.bits;
    }
    WavBytes good;
    good.data = samples16({1, 2});
    const std::vector<uint8_t> bytes = good.bytes();
    // The full file is 44 header bytes plus 4 of data. Cuts at 11, 20 and 43 end inside the RIFF
    // header, the fmt chunk and the data chunk header.
    for (size_t cut : {0, 11, 20, 43}) {
        EXPECT_TRUE(decodeWav(std::span(bytes).first(cut), 44100).empty()) << cut;
    }
    // An output rate of 0 is refused.
    EXPECT_TRUE(decodeWav(bytes, 0).empty());
}

}  // namespace
}  // namespace lumiroll
