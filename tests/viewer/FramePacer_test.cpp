#include "viewer/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

#include "../FakeCounter.h"

namespace lumiroll {
namespace {

// A counter in microseconds whose sleeps move it on by the time slept, and a display that
// takes `presentUs` to present a frame.
struct PacedLoop {
    FakeCounter counter{1'000'000};
    std::vector<int64_t> sleeps;  // nanoseconds
    FramePacer pacer;

    explicit PacedLoop(int32_t maxFps)
        : pacer(counter, maxFps, [this](int64_t ns) {
              sleeps.push_back(ns);
              counter.value += ns / 1000;
          }) {}

    // Runs frames that each take `workUs` to draw and present; returns the frames shown in
    // `seconds` of counter time.
    int runFor(int seconds, int64_t workUs) {
        const int64_t end = counter.value + int64_t{seconds} * 1'000'000;
        int frames = 0;
        while (counter.value < end) {
            counter.value += workUs;
            pacer.frameDone();
            ++frames;
        }
        return frames;
    }
};

TEST(FramePacer, CapsAFastLoopBySleepingNeverSpinning) {
    PacedLoop loop(60);
    const int frames = loop.runFor(5, 1300);  // a frame costs 1.3 ms: 750 a second uncapped
    EXPECT_GE(frames, 5 * 59);
    EXPECT_LE(frames, 5 * 61);
    // One sleep per frame after the first, each the rest of the frame's period.
    ASSERT_GE(loop.sleeps.size(), 290u);
    for (size_t i = 1; i < loop.sleeps.size(); ++i) EXPECT_NEAR(loop.sleeps[i], 16'666'000 - 1'300'000, 2000) << i;
}

TEST(FramePacer, ASlowFrameDoesNotMakeTheNextOnesRush) {
    PacedLoop loop(60);
    loop.runFor(1, 1000);
    loop.counter.value += 500'000;  // half a second lost (a window being dragged, say)
    loop.pacer.frameDone();
    loop.sleeps.clear();
    const int frames = loop.runFor(1, 1000);
    EXPECT_LE(frames, 61);
    EXPECT_GE(frames, 59);
}

TEST(FramePacer, SleepsThatEndLateAreMadeUp) {
    PacedLoop loop(60);
    loop.runFor(1, 1000);
    // Every tenth sleep ends 40 ms late, as on a busy machine: the frames after it come
    // without a sleep until the count is back on time, so a second still has 60 of them.
    int sleeps = 0;
    FramePacer pacer(loop.counter, 60, [&](int64_t ns) {
        loop.counter.value += ns / 1000 + (++sleeps % 10 == 0 ? 40'000 : 0);
    });
    const int64_t end = loop.counter.value + 3'000'000;
    int frames = 0;
    while (loop.counter.value < end) {
        loop.counter.value += 1000;
        pacer.frameDone();
        ++frames;
    }
    EXPECT_GE(frames, 3 * 60 - 3);
    EXPECT_LE(frames, 3 * 60 + 1);
}

TEST(FramePacer, UncappedAndSlowLoopsNeverSleep) {
    PacedLoop uncapped(0);
    EXPECT_GT(uncapped.runFor(1, 1300), 700);
    EXPECT_TRUE(uncapped.sleeps.empty());
    PacedLoop slow(60);
    EXPECT_LE(slow.runFor(1, 25'000), 41);  // 40 a second is all the machine gives
    EXPECT_TRUE(slow.sleeps.empty());
}

TEST(FramePacer, VsyncIsTrustedOnlyWhenItPacesAtSixtyAFrameSecond) {
    struct Case {
        int64_t presentUs;  // what one frame takes with the display's vsync
        int32_t maxFps;
        bool trusted;
    };
    const Case cases[] = {
        {16'667, 60, true},     // a real 60 Hz display
        {1'300, 60, false},     // vsync accepted, nothing waits
        {33'333, 60, false},    // 30 Hz: better capped than trusted
        {6'944, 60, false},     // 144 Hz
        {16'667, 30, false},    // the cap asks for fewer frames than the display gives
        {16'667, 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.presentUs << " us, cap " << c.maxFps);
        PacedLoop loop(c.maxFps);
        loop.pacer.presentationClaimsVsync();
        const int frames = loop.runFor(5, c.presentUs);
        EXPECT_EQ(loop.pacer.pacedByVsync(), c.trusted);
        if (c.trusted) {
            EXPECT_TRUE(loop.sleeps.empty());
        } else if (c.presentUs * c.maxFps < 1'000'000) {
            EXPECT_LE(frames, 5 * c.maxFps + FramePacer::vsyncProbeFrames + 1);  // capped after the probe
        }
    }
}

TEST(FramePacer, VsyncThatOnlySeemedToWaitGivesWayToTheCap) {
    PacedLoop loop(60);
    loop.pacer.presentationClaimsVsync();
    loop.runFor(1, 16'667);  // a renderer that does not wait, as slow as the screen by chance
    ASSERT_TRUE(loop.pacer.pacedByVsync());
    const int frames = loop.runFor(5, 1'300);  // then the machine is free again
    EXPECT_FALSE(loop.pacer.pacedByVsync());
    EXPECT_LE(frames, 5 * 60 + FramePacer::vsyncProbeFrames + 1);
    EXPECT_GE(frames, 5 * 59);
}

}  // namespace
}  // namespace lumiroll
