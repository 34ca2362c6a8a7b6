#include "audio/MixingAudioLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TempFile.h"
#include "WavBytes.h"
#include "audio/ModuleDecoder.h"
#include "audio/OfflineAudioDevice.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

namespace lumiroll {
namespace {

constexpr int32_t rate = 44100;

// The library on a device that plays whatever the test pulls from it.
struct MixingAudioLibraryTest : ::testing::Test {
    OfflineAudioDevice device;
    MixingAudioLibrary library{device};

    void SetUp() override { ASSERT_EQ(library.init(rate), 1); }

    // The next `frames` frames the device plays, pulled in portions of `portion` frames.
    std::vector<int16_t> play(size_t frames, size_t portion = 1024) {
        std::vector<int16_t> out(frames * 2);
        for (size_t done = 0; done < frames; done += portion) {
            device.render(out.data() + done * 2, std::min(portion, frames - done));
        }
        return out;
    }
};

std::vector<int16_t> stereo(size_t frames, int16_t value) { return std::vector<int16_t>(frames * 2, value); }

// The show's module plays exactly as the module decoder renders it, from the moment it is
// played: what the capture tool writes is what a device plays.
TEST_F(MixingAudioLibraryTest, ModulePlaysAsDecodedFromPlayOn) {
    const AudioHandle music = library.musicLoad(findResource(musicResource));
    ASSERT_NE(music, 0u);
    ASSERT_EQ(library.start(), 1);
    EXPECT_EQ(play(3000), stereo(3000, 0)) << "loaded, not yet played";
    ASSERT_EQ(library.musicPlay(music), 1);

    constexpr size_t frames = 2 * rate;
    std::vector<int16_t> decoded(frames * 2);
    ASSERT_EQ(ModuleDecoder::load(findResource(musicResource), rate)->read(decoded.data(), frames), frames);
    const std::vector<int16_t> played = play(frames, 1024);
    EXPECT_TRUE(played == decoded) << "played differs from the decoder's rendering";
}

// Streams are WAV files decoded to the output rate, from memory or a file; voices that play
// together add up, clamped to 16 bits; a stream ends in silence.
TEST_F(MixingAudioLibraryTest, VoicesAddUpClamped) {
    const TempFile file("quiet.wav");
    WavBytes quiet;
    quiet.channels = 1;
    quiet.rate = rate / 2;
    quiet.data = samples16(std::vector<int16_t>(50, 10000));  // 100 frames at the output rate
    file.write(quiet.bytes());
    WavBytes loudWav;
    loudWav.data = samples16(stereo(200, 30000));
    const AudioHandle loud = library.streamCreate(loudWav.bytes());
    const AudioHandle soft = library.streamCreate(file.c_str());
    ASSERT_NE(loud, 0u);
    ASSERT_NE(soft, 0u);
    library.start();
    library.streamPlay(loud, 1);
    library.streamPlay(soft, 1);
    std::vector<int16_t> expected = stereo(100, 32767);
    for (const std::vector<int16_t>& part : {stereo(100, 30000), stereo(100, 0)}) {
        expected.insert(expected.end(), part.begin(), part.end());
    }
    EXPECT_EQ(play(300, 64), expected);
}

// A flushed stream starts from its beginning, an unflushed one goes on; stop silences the
// output and start resumes it where it was.
TEST_F(MixingAudioLibraryTest, FlushRestartsAndStopHolds) {
    std::vector<int16_t> ramp;
    for (int16_t i = 0; i < 100; ++i) ramp.insert(ramp.end(), {i, i});
    WavBytes wav;
    wav.data = samples16(ramp);
    const AudioHandle stream = library.streamCreate(wav.bytes());
    library.start();
    library.streamPlay(stream, 1);
    EXPECT_EQ(play(2), (std::vector<int16_t>{0, 0, 1, 1}));
    library.streamPlay(stream, 0);
    EXPECT_EQ(play(1), (std::vector<int16_t>{2, 2}));
    EXPECT_EQ(library.stop(), 1);
    EXPECT_EQ(play(1), (std::vector<int16_t>{0, 0}));
    EXPECT_EQ(library.start(), 1);
    EXPECT_EQ(play(1), (std::vector<int16_t>{3, 3}));
    library.streamPlay(stream, 1);
    EXPECT_EQ(play(1), (std::vector<int16_t>{0, 0}));
    EXPECT_EQ(play(1), (std::vector<int16_t>{1, 1}));
}

// Data the library cannot use gives handle 0; handles are typed and freed once; freeing the
// library closes the device and forgets every handle, after which it can be opened again.
TEST_F(MixingAudioLibraryTest, RefusesBadDataAndFreesOnce) {
    EXPECT_EQ(library.init(rate), 0) << "a second init";
    const std::vector<uint8_t> garbage(4096, 0x5A);
    EXPECT_EQ(library.musicLoad(garbage), 0u);
    EXPECT_EQ(library.musicLoad(std::span<const uint8_t>{}), 0u);
    EXPECT_EQ(library.streamCreate(garbage), 0u);
    EXPECT_EQ(library.musicLoad(TempFile("missing.it").c_str()), 0u);
    EXPECT_EQ(library.streamCreate(TempFile("missing.wav").c_str()), 0u);
    EXPECT_EQ(library.musicLoad(static_cast<const char*>(nullptr)), 0u);
    EXPECT_EQ(library.streamCreate(static_cast<const char*>(nullptr)), 0u);

    const AudioHandle module = library.musicLoad(findResource(musicResource));
    const AudioHandle stream = library.streamCreate(constantWav(5, 0.1));
    ASSERT_NE(module, 0u);
    ASSERT_NE(stream, 0u);
    EXPECT_NE(module, stream);
    EXPECT_EQ(library.musicPlay(stream), 0);
    EXPECT_EQ(library.streamPlay(module, 1), 0);
    EXPECT_EQ(library.streamFree(module), 0);
    EXPECT_EQ(library.musicFree(module), 1);
    EXPECT_EQ(library.musicFree(module), 0) << "freed once only";
    EXPECT_EQ(library.musicPlay(module), 0);

    EXPECT_EQ(library.start(), 1);
    EXPECT_EQ(library.free(), 1);
    EXPECT_EQ(library.free(), 0);
    EXPECT_EQ(play(10), stereo(10, 0)) << "the device is closed";
    EXPECT_EQ(library.start(), 0);
    ASSERT_EQ(library.init(rate), 1);
    EXPECT_EQ(library.streamPlay(stream, 1), 0) << "freeing the library freed its handles";
}

// A device that never opens, as on a machine without sound.
class NoAudioDevice final : public AudioDevice {
public:
    int open(int32_t, SampleSource&) override { return 0; }
    int start() override { return 0; }
    int pause() override { return 0; }
    int close() override { return 0; }
};

// Without a device, and before init, every call does nothing and returns 0.
TEST(MixingAudioLibrary, WithoutADeviceEverythingFailsQuietly) {
    NoAudioDevice device;
    MixingAudioLibrary library(device);
    for (const int32_t outputRate : {rate, 0}) {
        SCOPED_TRACE(outputRate);
        EXPECT_EQ(library.musicLoad(findResource(musicResource)), 0u);
        EXPECT_EQ(library.init(outputRate), 0);
        EXPECT_EQ(library.musicLoad(findResource(musicResource)), 0u);
        EXPECT_EQ(library.streamCreate(constantWav(5, 0.1)), 0u);
        EXPECT_EQ(library.start(), 0);
        EXPECT_EQ(library.musicPlay(1), 0);
        EXPECT_EQ(library.streamPlay(1, 1), 0);
        EXPECT_EQ(library.stop(), 0);
        EXPECT_EQ(library.free(), 0);
    }
    OfflineAudioDevice offline;
    EXPECT_EQ(MixingAudioLibrary(offline).init(0), 0) << "no output at rate 0";
}

}  // namespace
}  // namespace lumiroll
