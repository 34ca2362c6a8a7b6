#include "show/RunShow.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lumiroll
