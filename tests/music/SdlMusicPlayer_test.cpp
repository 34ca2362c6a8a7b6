#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "ItWriter.h"
#include "TempFile.h"
#include "WavBytes.h"
#include "audio/MixingAudioLibrary.h"
#include "audio/MusicPlayer.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace lumiroll {
namespace {

using namespace std::chrono_literals;

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A module that sounds from its first row: a square note held for 24 seconds.
std::vector<uint8_t> toneModule() {
    music::Module module;
    module.name = "tone";
    module.channels = 1;
    music::Sample square;
    square.name = "square";
    for (int i = 0; i < 100; ++i) square.pcm.push_back(int16_t(i < 50 ? 16000 : -16000));
    square.loop = true;
    square.loopEnd = 100;
    module.samples = {square};
    music::Pattern pattern(200, 1);
    pattern.at(0, 0) = {60, 1, 64, 0, 0};
    module.patterns = {pattern};
    module.orders = {0};
    return music::writeIt(module);
}

// Runs SDL's audio on one of its test drivers for the length of a test.
struct AudioDriver {
    explicit AudioDriver(const char* driver, const TempFile* diskFile = nullptr) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        if (diskFile != nullptr) setenv("SDL_DISKAUDIOFILE", diskFile->c_str(), 1);
    }
    ~AudioDriver() {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
};

// What the disk driver wrote: 16-bit stereo frames, as the device played them.
std::vector<int16_t> diskFrames(const TempFile& file) {
    const std::vector<uint8_t> bytes = readFile(file.path);
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

constexpr size_t deviceBuffer = 1024 * 2;  // one callback's worth of samples

TEST(SdlMusicPlayer, SilentUntilPlayAndAfterStop) {
    const TempFile disk("play.raw");
    const TempFile module("tone.it");
    module.write(toneModule());
    {
        AudioDriver driver("disk", &disk);
        SdlAudioDevice device;
        MixingAudioLibrary library(device);
        MusicPlayer player(library);
        player.init();
        std::this_thread::sleep_for(150ms);
        ASSERT_NE(player.load(module.c_str(), musicModule), 0u);
        std::this_thread::sleep_for(150ms);
        player.play();
        std::this_thread::sleep_for(400ms);
        player.stop();
        std::this_thread::sleep_for(300ms);
    }
    const std::vector<int16_t> played = diskFrames(disk);
    const auto loud = [](int16_t value) { return value != 0; };
    const auto first = std::find_if(played.begin(), played.end(), loud);
    const auto last = std::find_if(played.rbegin(), played.rend(), loud);
    ASSERT_NE(first, played.end()) << "nothing was played";
    // Silence while the device was open and the module loaded, music once played, silence again
    // once stopped, each at least a device buffer long.
    EXPECT_GE(size_t(first - played.begin()), deviceBuffer);
    EXPECT_GE(size_t(last - played.rbegin()), deviceBuffer);
    EXPECT_GE(size_t(played.rend() - last) - size_t(first - played.begin()), deviceBuffer);
}

// Each load stops the output and frees what was loaded before: only the last one plays.
TEST(SdlMusicPlayer, SecondLoadReplacesTheFirst) {
    const TempFile disk("replace.raw");
    const TempFile module("replaced.it");
    const TempFile first("first.wav");
    const TempFile second("second.wav");
    module.write(toneModule());
    first.write(constantWav(1000, 2));
    second.write(constantWav(-2000, 2));
    {
        AudioDriver driver("disk", &disk);
        SdlAudioDevice device;
        MixingAudioLibrary library(device);
        MusicPlayer player(library);
        player.init();
        EXPECT_NE(player.load(module.c_str(), musicModule), 0u);
        EXPECT_NE(player.load(first.c_str(), 2), 0u);
        EXPECT_EQ(player.module, 0u);
        EXPECT_NE(player.load(second.c_str(), 2), 0u);
        player.play();
        std::this_thread::sleep_for(400ms);
        player.stop();
    }
    const std::vector<int16_t> played = diskFrames(disk);
    size_t fromSecond = 0, others = 0;
    for (const int16_t value : played) {
        if (value == -2000) ++fromSecond;
        if (value != -2000 && value != 0) ++others;
    }
    EXPECT_GE(fromSecond, deviceBuffer);
    EXPECT_EQ(others, 0u);
}

TEST(SdlMusicPlayer, ShowModulePlaysOnTheDummyDriver) {
    AudioDriver driver("dummy");
    SdlAudioDevice device;
    MixingAudioLibrary library(device);
    MusicPlayer player(library);
    player.init();
    EXPECT_NE(player.load(103, musicModule), 0u);
    EXPECT_NE(player.module, 0u);
    player.play();
    std::this_thread::sleep_for(200ms);
    player.stop();
    player.close();
    EXPECT_EQ(player.module, 0u);
}

// No audio driver at all: every call does nothing, nothing fails, the handles stay 0.
TEST(SdlMusicPlayer, WithoutADeviceEverythingIsSilent) {
    AudioDriver driver("no-such-driver");
    SdlAudioDevice device;
    MixingAudioLibrary library(device);
    MusicPlayer player(library);
    player.init();
    EXPECT_EQ(player.load(103, musicModule), 0u);
    player.play();
    player.stop();
    EXPECT_EQ(player.module, 0u);
    EXPECT_EQ(library.start(), 0);
    EXPECT_EQ(library.free(), 0);
}

// The device opens once, and only what is open can be started, paused or closed; the source
// is pulled only while started, and never once closed.
TEST(SdlAudioDevice, OpensOnceAndPullsOnlyWhileStarted) {
    struct CountingSource final : SampleSource {
        void fill(int16_t* out, size_t frames) override {
            std::fill_n(out, frames * 2, int16_t{0});
            pulls += frames;
        }
        std::atomic<size_t> pulls = 0;
    } source;
    AudioDriver driver("dummy");
    SdlAudioDevice device;
    EXPECT_EQ(device.start(), 0) << "nothing open yet";
    EXPECT_EQ(device.close(), 0);
    EXPECT_EQ(device.open(0, source), 0);
    ASSERT_EQ(device.open(44100, source), 1);
    EXPECT_EQ(device.open(44100, source), 0) << "a second open";
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(source.pulls, 0u) << "opened paused";
    EXPECT_EQ(device.start(), 1);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(device.pause(), 1);
    const size_t pulled = source.pulls;
    EXPECT_GT(pulled, 0u);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(source.pulls, pulled) << "paused";
    EXPECT_EQ(device.start(), 1);
    EXPECT_EQ(device.close(), 1);
    const size_t closed = source.pulls;
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(source.pulls, closed);
    EXPECT_EQ(device.close(), 0);
    EXPECT_EQ(device.pause(), 0);
}

}  // namespace
}  // namespace lumiroll
