// The music's position at the audio seam: what is heard is what was decoded less what the
// device still holds queued; seeks, pauses and muting keep the music where the show is.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "audio/MixingAudioLibrary.h"
#include "audio/ModuleDecoder.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

namespace lumiroll {
namespace {

constexpr int32_t rate = 44100;

// A device that, like a sound card, keeps `ahead` frames pulled from the source before they
// are heard: render() plays the oldest frames it holds and pulls as many anew. One that
// `discards`, like the browser's, can drop what it holds.
class QueueingAudioDevice final : public AudioDevice {
public:
    explicit QueueingAudioDevice(size_t ahead, bool discards = false) : ahead(ahead), discards(discards) {}
    int open(int32_t, SampleSource& sampleSource) override {
        source = &sampleSource;
        return 1;
    }
    int start() override {
        started = true;
        pull(ahead - queue.size() / 2);
        return 1;
    }
    int pause() override {
        started = false;
        return 1;
    }
    int close() override {
        source = nullptr;
        return 1;
    }
    size_t queuedFrames() const override { return queue.size() / 2; }
    void discardQueued() override {
        if (discards) queue.clear();
    }

    // The next `frames` frames heard: silence while paused, and the queue stays as it is.
    std::vector<int16_t> render(size_t frames) {
        std::vector<int16_t> out(frames * 2, 0);
        if (!started) return out;
        pull(frames);
        std::copy_n(queue.begin(), frames * 2, out.begin());
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(frames * 2));
        return out;
    }

private:
    void pull(size_t frames) {
        std::vector<int16_t> more(frames * 2);
        source->fill(more.data(), frames);
        queue.insert(queue.end(), more.begin(), more.end());
    }

    size_t ahead;
    bool discards;
    SampleSource* source = nullptr;
    bool started = false;
    std::deque<int16_t> queue;
};

// The module decoded from its start, in one go, as far as the tests need it.
const std::vector<int16_t>& wholeModule() {
    static const std::vector<int16_t> samples = [] {
        const size_t frames = size_t{100} * rate;
        std::vector<int16_t> out(frames * 2);
        ModuleDecoder::load(findResource(musicResource), rate)->read(out.data(), frames);
        return out;
    }();
    return samples;
}

// How far `heard` lies from the whole module's frames at `at`, in frames, within +-max: the
// offset with the least squared difference. Also gives the difference's share of the energy.
int64_t offsetFrom(const std::vector<int16_t>& heard, int64_t at, int64_t max, double& residualShare) {
    const std::vector<int16_t>& whole = wholeModule();
    double best = -1, energy = 0;
    int64_t bestOffset = 0;
    for (int64_t offset = -max; offset <= max; ++offset) {
        double sum = 0;
        for (size_t i = 0; i < heard.size(); i += 2) {
            const double d = static_cast<double>(heard[i]) - whole[static_cast<size_t>((at + offset) * 2) + i];
            sum += d * d;
        }
        if (best < 0 || sum < best) {
            best = sum;
            bestOffset = offset;
        }
    }
    for (size_t i = 0; i < heard.size(); i += 2) energy += static_cast<double>(heard[i]) * heard[i];
    residualShare = best / std::max(energy, 1.0);
    return bestOffset;
}

template <bool discards>
struct MusicPositionFixture : ::testing::Test {
    static constexpr size_t ahead = 3000;  // about 68 ms queued
    QueueingAudioDevice device{ahead, discards};
    MixingAudioLibrary library{device};
    AudioHandle music = 0;

    void SetUp() override {
        ASSERT_EQ(library.init(rate), 1);
        music = library.musicLoad(findResource(musicResource));
        ASSERT_NE(music, 0u);
        library.musicPlay(music);
        library.start();
    }
};
using MusicPositionTest = MusicPositionFixture<false>;
using DiscardingMusicPositionTest = MusicPositionFixture<true>;

TEST_F(MusicPositionTest, HeardPositionIsDecodedLessQueued) {
    EXPECT_EQ(library.channelGetPosition(music), 0);
    const std::vector<int16_t> heard = device.render(10000);
    EXPECT_EQ(library.channelGetPosition(music), 10000);
    const std::vector<int16_t>& whole = wholeModule();
    EXPECT_TRUE(std::equal(heard.begin(), heard.end(), whole.begin()));
}

// After a seek the queued frames play out, then the music goes on from the target as a play
// from the start has it there: within 2 ms (88 frames; 20 ms would do), and sounding the same.
TEST_F(MusicPositionTest, SeekLandsWhereThePlayFromTheStartIs) {
    device.render(5000);
    for (const int64_t ms : {5000, 33855, 47000, 63035, 80000, 97000, 20000}) {
        const int64_t target = ms * rate / 1000;
        ASSERT_EQ(library.channelSetPosition(music, target), 1);
        EXPECT_EQ(library.channelGetPosition(music), target) << ms;
        device.render(ahead);  // what was queued before the seek
        EXPECT_EQ(library.channelGetPosition(music), target + static_cast<int64_t>(ahead));
        const std::vector<int16_t> heard = device.render(4096);
        double residual = 0;
        const int64_t offset = offsetFrom(heard, target + static_cast<int64_t>(ahead), 1764, residual);
        EXPECT_LE(std::abs(offset), 88) << "at " << ms << " ms the music is off by " << offset << " frames";
        // Unrelated music leaves about twice the energy; a seek leaves a little for the odd
        // effect whose state a seek cannot know.
        EXPECT_LT(residual, 0.3) << "at " << ms << " ms the music sounds different";
    }
}

// A device that can drop what it holds plays the target at once, with nothing of the old
// music first.
TEST_F(DiscardingMusicPositionTest, SeekIsHeardAtOnce) {
    device.render(5000);
    for (const int64_t ms : {33855, 80000, 20000}) {
        const int64_t target = ms * rate / 1000;
        ASSERT_EQ(library.channelSetPosition(music, target), 1);
        EXPECT_EQ(device.queuedFrames(), 0u);
        EXPECT_EQ(library.channelGetPosition(music), target) << ms;
        const std::vector<int16_t> heard = device.render(4096);
        double residual = 0;
        const int64_t offset = offsetFrom(heard, target, 1764, residual);
        EXPECT_LE(std::abs(offset), 88) << "at " << ms << " ms the music is off by " << offset << " frames";
        EXPECT_LT(residual, 0.3) << "at " << ms << " ms the music sounds different";
    }
}

TEST_F(MusicPositionTest, PausePlaysSilenceAndHoldsThePosition) {
    device.render(8000);
    library.pause();
    EXPECT_EQ(device.render(20000), std::vector<int16_t>(40000, 0));
    EXPECT_EQ(library.channelGetPosition(music), 8000);
    library.start();
    const std::vector<int16_t> heard = device.render(4000);
    EXPECT_TRUE(std::equal(heard.begin(), heard.end(), wholeModule().begin() + 16000));
}

TEST_F(MusicPositionTest, MutedTheMusicGoesOnUnheard) {
    library.setMuted(1);
    device.render(ahead);  // queued before the mute: heard still
    EXPECT_EQ(device.render(10000), std::vector<int16_t>(20000, 0));
    library.setMuted(0);
    device.render(ahead);  // pulled while muted
    const std::vector<int16_t> heard = device.render(4000);
    const size_t at = (2 * ahead + 10000) * 2;
    EXPECT_TRUE(std::equal(heard.begin(), heard.end(), wholeModule().begin() + static_cast<std::ptrdiff_t>(at)));
}

TEST_F(MusicPositionTest, PastTheEndItIsSilentAndASeekBackPlaysAgain) {
    library.channelSetPosition(music, int64_t{200} * rate);
    device.render(ahead);
    EXPECT_EQ(device.render(8192), std::vector<int16_t>(8192 * 2, 0));
    library.channelSetPosition(music, int64_t{40} * rate);
    device.render(ahead);
    const std::vector<int16_t> heard = device.render(4096);
    EXPECT_NE(heard, std::vector<int16_t>(8192, 0));
    EXPECT_EQ(library.channelGetPosition(music), int64_t{40} * rate + static_cast<int64_t>(ahead) + 4096);
}

TEST(MusicPosition, UnknownHandlesAndNoDevice) {
    QueueingAudioDevice device(0);
    MixingAudioLibrary library(device);
    EXPECT_EQ(library.channelGetPosition(1), -1);
    EXPECT_EQ(library.channelSetPosition(1, 0), 0);
    ASSERT_EQ(library.init(rate), 1);
    EXPECT_EQ(library.channelGetPosition(7), -1);
    EXPECT_EQ(library.channelSetPosition(7, 0), 0);
}

}  // namespace
}  // namespace lumiroll
