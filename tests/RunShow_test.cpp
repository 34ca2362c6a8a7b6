#include "show/RunShow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FakeAudioLibrary.h"
#include "FakeCounter.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

namespace lumiroll {
namespace {

// Writes what the frame loop asks of the platform into the audio library's log, so that one
// log holds the order of everything; the clock moves 20 ms per presented frame.
class FakeDisplay final : public Display {
public:
    FakeDisplay(FakeCounter& counter, std::vector<std::string>& log, int openResult, int framesBeforeQuit)
        : counter(counter), log(log), openResult(openResult), framesBeforeQuit(framesBeforeQuit) {}

    int openDisplay(const char* title, int32_t width, int32_t height) override {
        log.push_back(std::string("open ") + title + " " + std::to_string(width) + "x" + std::to_string(height));
        return openResult;
    }
    int presentFrame(const uint32_t* pixels) override {
        log.push_back("present");
        presented.push_back(pixels[160 * 320 + 160]);
        counter.value += 20;
        return 1;
    }
    void closeDisplay() override { log.push_back("close"); }
    int pumpMessages() override { return ++pumps >= framesBeforeQuit; }

    FakeCounter& counter;
    std::vector<std::string>& log;
    int openResult, framesBeforeQuit, pumps = 0;
    std::vector<uint32_t> presented;
};

struct RunShowTest : ::testing::Test {
    FakeCounter counter;
    FakeAudioLibrary audio;
    std::unique_ptr<Show> show = std::make_unique<Show>(counter, audio);
    std::vector<std::string>& log = audio.calls;

    // A display that opens or not, and quits after that many frames.
    FakeDisplay display(int openResult, int framesBeforeQuit) {
        return FakeDisplay(counter, log, openResult, framesBeforeQuit);
    }
};

TEST_F(RunShowTest, FailedDisplayEndsAtOnceWithStatusOne) {
    FakeDisplay platform = display(0, 1);
    EXPECT_EQ(runShow(platform, *show), 1);
    // No content set up, no music loaded, nothing presented.
    EXPECT_EQ(log, (std::vector<std::string>{"open Lumiroll? 320x240"}));
}

TEST_F(RunShowTest, QuitDuringTheFirstFrameShutsDownInFullAndInOrder) {
    FakeDisplay platform = display(1, 1);
    EXPECT_EQ(runShow(platform, *show), 0);
    show.reset();  // the music player's destruction closes the library
    const std::string load = "musicLoad bytes " + std::to_string(findResource(musicResource).size());
    EXPECT_EQ(log, (std::vector<std::string>{"open Lumiroll? 320x240", "init 44100", load, "start",
                                             "present",      // the black frame, before the music
                                             "musicPlay 1",  // show millisecond 0
                                             "present", "stop", "close", "stop", "free"}));
    ASSERT_EQ(platform.presented.size(), 2u);
    EXPECT_EQ(platform.presented[0], 0u);
}

TEST_F(RunShowTest, FramesKeepComingUntilQuit) {
    FakeDisplay platform = display(1, 50);
    EXPECT_EQ(runShow(platform, *show), 0);
    EXPECT_EQ(platform.presented.size(), 51u);
}


// A window that the user hides and shows again, on a machine that may stop for a while: the
// counter moves 20 ms per presented frame and by the full wait while hidden, and leaps once
// when asked to.
class HidingDisplay final : public Display {
public:
    HidingDisplay(FakeCounter& counter, int frames) : counter(counter), frames(frames) {}

    int openDisplay(const char*, int32_t, int32_t) override { return 1; }
    int presentFrame(const uint32_t*) override {
        counter.value += 20;
        if (++presented == leapAfterFrame) counter.value += leap;
        if (presented == hideAfterFrame) hiddenWaitsLeft = hiddenWaits;
        return 1;
    }
    void closeDisplay() override {}
    int pumpMessages() override { return presented > frames; }
    bool isHidden() const override { return hiddenWaitsLeft > 0; }
    void waitForMessages(int32_t milliseconds) override {
        longestWait = std::max(longestWait, milliseconds);
        counter.value += milliseconds;
        --hiddenWaitsLeft;
        ++waits;
    }

    FakeCounter& counter;
    int frames, presented = 0;
    int hideAfterFrame = -1, hiddenWaits = 0, hiddenWaitsLeft = 0, waits = 0;
    int32_t longestWait = 0;
    int leapAfterFrame = -1;
    int64_t leap = 0;
};

// Starts the show at a time and notes the show's time and frame as each frame is presented.
struct TimeRecorder final : FrameObserver {
    int32_t startAt = 0;
    std::vector<int32_t> times;
    std::vector<std::vector<uint32_t>> frames;
    void showStarted(Show& show) override { show.seekTo(startAt); }
    const uint32_t* picture(Show& show) override {
        times.push_back(show.timeMs());
        frames.emplace_back(show.frame(), show.frame() + framePixels);
        return show.frame();
    }
    void afterFrame(Display&, Show&) override {}
};

std::vector<std::string> musicMoves(const std::vector<std::string>& calls) {
    std::vector<std::string> moves;
    for (const std::string& call : calls)
        if (call.rfind("channelSetPosition", 0) == 0) moves.push_back(call);
    return moves;
}

// Hidden, the window gets nothing: the loop sleeps in short waits, and when it shows again
// the show is where the clock says, with the music never moved (it ran on by itself).
TEST_F(RunShowTest, HiddenWindowGetsNoFramesAndTheShowKeepsItsTime) {
    HidingDisplay platform(counter, 20);
    platform.hideAfterFrame = 10;
    platform.hiddenWaits = 40;
    TimeRecorder recorder;
    recorder.startAt = 20000;
    ASSERT_EQ(runShow(platform, *show, &recorder), 0);
    EXPECT_EQ(platform.waits, 40);
    EXPECT_LE(platform.longestWait, 100);
    const int64_t hiddenMs = int64_t{platform.waits} * platform.longestWait;
    ASSERT_EQ(recorder.times.size(), 20u);
    EXPECT_EQ(recorder.times[8], 20160);  // hidden after it (the black frame came first)
    EXPECT_EQ(recorder.times[9], 20180 + hiddenMs) << "the first frame after the window showed again";
    EXPECT_EQ(musicMoves(log), (std::vector<std::string>{"channelSetPosition 1 882000"})) << "only --start-at's";
}

// A leap of the counter (a suspend, a debugger) counts as a pause of its length: the show and
// the music go on from where they were, mid-show as in the end scene, whose picture stays held.
TEST_F(RunShowTest, TenHourLeapCountsAsAPause) {
    for (const int32_t startAt : {20000, 110000}) {
        SCOPED_TRACE(startAt);
        log.clear();
        show = std::make_unique<Show>(counter, audio);
        HidingDisplay platform(counter, 12);
        platform.leapAfterFrame = 6;  // the black frame, then five of the show
        platform.leap = int64_t{10} * 3600 * 1000;
        TimeRecorder recorder;
        recorder.startAt = startAt;
        ASSERT_EQ(runShow(platform, *show, &recorder), 0);
        ASSERT_EQ(recorder.times.size(), 12u);
        for (size_t i = 1; i < recorder.times.size(); ++i)
            EXPECT_EQ(recorder.times[i] - recorder.times[i - 1], i == 5 ? 0 : 20) << i;
        const int64_t heard = int64_t{recorder.times[4]} * 44100 / 1000;
        const std::string move = musicMoves(log).back();
        EXPECT_EQ(move.substr(move.rfind(' ') + 1), std::to_string(heard));
        if (startAt >= 110000) {
            for (size_t i = 1; i < recorder.frames.size(); ++i)
                EXPECT_TRUE(recorder.frames[i] == recorder.frames[0]) << "the end picture changed at frame " << i;
        }
    }
}

}  // namespace
}  // namespace lumiroll
