// Pausing, seeking and starting over: the show's state at any time is that of the 60 fps frame
// clock the capture tool runs, whatever happened before.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "FakeAudioLibrary.h"
#include "ShowFixture.h"
#include "show/FrameClock.h"

namespace lumiroll {
namespace {

using Frame = std::vector<uint32_t>;

// Grid frames for the table: one well inside each scene, the frames either side of each
// scene's start, and two in the held end picture.
std::set<int64_t> targetFrames() {
    std::set<int64_t> frames;
    for (int i = 0; i < SceneTimeline::sceneCount; ++i) {
        const int64_t first = firstFrameAtOrAfter(sceneStartMs(static_cast<SceneId>(i)), Show::seekFps);
        if (first > 0) frames.insert(first - 1);
        frames.insert(first);
        frames.insert(first + 1);
        frames.insert(first + 97);  // about 1.6 s in: each scene has drawn a while by then
    }
    frames.insert(firstFrameAtOrAfter(100000, Show::seekFps));
    frames.insert(firstFrameAtOrAfter(117000, Show::seekFps));
    return frames;
}

int32_t gridMs(int64_t k) { return static_cast<int32_t>(frameTimeMs(k, Show::seekFps)); }

// The frames of a full run at 60 fps, as the capture tool draws them, at the table's frames.
const std::map<int64_t, Frame>& referenceFrames() {
    static const std::map<int64_t, Frame> frames = [] {
        std::map<int64_t, Frame> taken;
        const std::set<int64_t> wanted = targetFrames();
        ShowFixture run;
        for (int64_t k = 0; k <= *wanted.rbegin(); ++k) {
            run.frameAt(gridMs(k));
            if (wanted.count(k)) taken[k] = run.frameCopy();
        }
        return taken;
    }();
    return frames;
}

TEST(ShowSeek, FrameAfterASeekIsTheCapturesFrameThere) {
    const std::map<int64_t, Frame>& reference = referenceFrames();
    ShowFixture fixture;
    fixture.runFrames(0, 3000);  // wherever the show has got to must not matter
    // Back and forth: the far end first, then every target from the last down, then up again.
    std::vector<int64_t> order;
    for (const auto& [k, frame] : reference) order.push_back(k);
    std::reverse(order.begin(), order.end());
    for (size_t i = order.size(); i-- > 0;) order.push_back(order[i]);
    for (const int64_t k : order) {
        fixture.show->seekTo(gridMs(k));
        fixture.show->step();  // the fake counter stands still: every read returns the target
        ASSERT_EQ(fixture.show->timeMs(), gridMs(k));
        ASSERT_TRUE(fixture.frameCopy() == reference.at(k)) << "frame " << k << " at " << gridMs(k) << " ms";
    }
}

TEST(ShowSeek, SeekingWhilePausedShowsTheNewTimeAndStaysPaused) {
    const std::map<int64_t, Frame>& reference = referenceFrames();
    const int64_t k = firstFrameAtOrAfter(sceneStartMs(SceneId::bars), Show::seekFps) + 97;
    ShowFixture fixture;
    fixture.runFrames(0, 500);
    fixture.show->pause();
    fixture.show->seekTo(gridMs(k));
    EXPECT_TRUE(fixture.frameCopy() == reference.at(k));
    EXPECT_TRUE(fixture.show->isPaused());
    fixture.counter.value += 5000;
    fixture.show->step();
    EXPECT_EQ(fixture.show->timeMs(), gridMs(k));
    EXPECT_TRUE(fixture.frameCopy() == reference.at(k));
}

TEST(ShowSeek, BeforeZeroIsZero) {
    ShowFixture fixture;
    fixture.runFrames(0, 2000);
    fixture.show->seekTo(-5000);
    EXPECT_EQ(fixture.show->timeMs(), 0);
}

TEST(ShowPause, NoStepRunsAndTheClockStandsStillUntilResumed) {
    ShowFixture fixture;
    fixture.runFrames(0, 20000);  // the descent: stars and camera move every frame
    const Frame before = fixture.frameCopy();
    const ShowState state(*fixture.show);
    fixture.show->pause();
    fixture.counter.value += 7000;
    for (int i = 0; i < 5; ++i) fixture.show->step();
    EXPECT_EQ(fixture.show->timeMs(), 20000 - 20000 % 17);
    EXPECT_TRUE(fixture.frameCopy() == before);
    EXPECT_TRUE(ShowState(*fixture.show).stars.points[0].z == state.stars.points[0].z);

    fixture.show->resume();
    EXPECT_EQ(fixture.show->timeMs(), 20000 - 20000 % 17);
    fixture.counter.value += 40;
    fixture.show->step();
    EXPECT_EQ(fixture.show->timeMs(), 20000 - 20000 % 17 + 40);
    EXPECT_FALSE(fixture.frameCopy() == before);
}

TEST(ShowPause, MusicPausesAndResumesWhereTheShowIs) {
    FakeCounter counter;
    FakeAudioLibrary audio;
    auto show = std::make_unique<Show>(counter, audio);
    show->prepare();
    show->start();
    counter.value = 1500;
    show->step();
    audio.calls.clear();
    show->pause();
    counter.value = 90000;
    show->resume();
    show->seekTo(30000);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"pause",
                                                     "channelSetPosition 1 66150",  // 1500 ms at 44100 Hz
                                                     "start", "channelSetPosition 1 1323000"}));
}

// A show paused for hours in the end scene and then resumed holds the end picture, unfaded.
TEST(ShowPause, HoursOfPauseInTheEndSceneNeverFadeAgain) {
    FakeCounter counter(10'000'000);
    SilentAudioLibrary audio;
    auto show = std::make_unique<Show>(counter, audio);
    show->prepare();
    show->start();
    show->seekTo(101000);
    show->step();
    const Surface& end = *show->surfaces().endPicture;
    const Frame endPicture(end.pixels, end.pixels + framePixels);
    ASSERT_TRUE(Frame(show->frame(), show->frame() + framePixels) == endPicture);
    show->pause();
    counter.value += int64_t{10} * 3600 * 10'000'000;
    show->resume();
    for (int i = 0; i < 3; ++i) {
        counter.value += 166'667;
        show->step();
        EXPECT_EQ(show->fade.level, 255);
        EXPECT_TRUE(Frame(show->frame(), show->frame() + framePixels) == endPicture);
    }
    EXPECT_EQ(show->timeMs(), 101050);
}

TEST(ShowRestart, StartsOverExactlyAsAFreshStart) {
    std::vector<Frame> fresh;
    {
        ShowFixture first;
        for (int64_t ms = 0; ms <= 300; ms += 20) {
            first.frameAt(ms);
            fresh.push_back(first.frameCopy());
        }
    }
    ShowFixture fixture;
    fixture.show->seekTo(117900);
    fixture.runFrames(fixture.counter.value, fixture.counter.value + 200);
    fixture.show->restart();
    const int64_t zero = fixture.counter.value;
    for (size_t i = 0; i < fresh.size(); ++i) {
        fixture.frameAt(zero + static_cast<int64_t>(i) * 20);
        EXPECT_TRUE(fixture.frameCopy() == fresh[i]) << "frame " << i;
    }
}

}  // namespace
}  // namespace lumiroll
