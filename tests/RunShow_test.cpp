#include "show/RunShow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeAudioLibrary.h"
#include "FakeCounter.h"

namespace lumiroll {
namespace {

// Records what the frame loop asks of the platform; the clock moves 20 ms per frame.
class FakeDisplay final : public Display {
public:
    FakeDisplay(FakeCounter& counter, int openResult, int framesBeforeQuit)
        : counter(counter), openResult(openResult), framesBeforeQuit(framesBeforeQuit) {}

    int openDisplay(const char* title, int32_t width, int32_t height) override {
        calls.push_back(std::string("open ") + title + " " + std::to_string(width) + "x" +
                        std::to_string(height));
        return openResult;
    }
    int presentFrame(const uint32_t* pixels) override {
        presented.push_back(pixels[160 * 320 + 160]);
        counter.value += 20;
        return 1;
    }
    void closeDisplay() override { calls.push_back("close"); }
    int pumpMessages() override { return ++pumps >= framesBeforeQuit; }

    FakeCounter& counter;
    int openResult, framesBeforeQuit, pumps = 0;
    std::vector<std::string> calls;
    std::vector<uint32_t> presented;
};

TEST(RunShow, FailedDisplayEndsAtOnceWithStatusOne) {
    FakeCounter counter;
    FakeAudioLibrary audio;
    ShowObjects show(counter, audio);
    FakeDisplay platform(counter, 0, 1);
    EXPECT_EQ(runShow(platform, show), 1);
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"open Lumiroll? 320x240"}));
    EXPECT_TRUE(audio.calls.empty());  // no content set up, no music loaded
    EXPECT_TRUE(platform.presented.empty());
}

TEST(RunShow, QuitDuringTheFirstFrameShutsDownInFull) {
    FakeCounter counter;
    FakeAudioLibrary audio;
    {
        ShowObjects show(counter, audio);
        FakeDisplay platform(counter, 1, 1);
        EXPECT_EQ(runShow(platform, show), 0);
        EXPECT_EQ(platform.calls, (std::vector<std::string>{"open Lumiroll? 320x240", "close"}));
        ASSERT_EQ(platform.presented.size(), 2u);  // the black frame, then one frame of the show
        EXPECT_EQ(platform.presented[0], 0u);
    }
    ASSERT_GE(audio.calls.size(), 6u);
    EXPECT_EQ(audio.calls[0], "init 44100");
    EXPECT_EQ(audio.calls[1].rfind("musicLoad bytes", 0), 0u);
    const std::vector<std::string> tail(audio.calls.end() - 4, audio.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"musicPlay 1", "stop", "stop", "free"}));
}

TEST(RunShow, FramesKeepComingUntilQuit) {
    FakeCounter counter;
    FakeAudioLibrary audio;
    ShowObjects show(counter, audio);
    FakeDisplay platform(counter, 1, 50);
    EXPECT_EQ(runShow(platform, show), 0);
    EXPECT_EQ(platform.presented.size(), 51u);
}

}  // namespace
}  // namespace lumiroll
