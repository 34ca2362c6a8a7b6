/*
 * Tests Timer's conversion of counter ticks to rounded milliseconds, and SceneTimeline's choice of
 * active scenes after each update. A FakeCounter stands in for the clock: tests set its frequency
 * at construction and move its value by hand before each call.
 */
#include "show/SceneTimeline.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "FakeCounter.h"

namespace lumiroll {
namespace {

TEST(Timer, RoundsToNearestMillisecond) {
    // The argument is the counter frequency, here 10 MHz.
    FakeCounter counter(10'000'000);
    Timer timer(counter);
    counter.value = 5;
    timer.start();
    counter.value = 5 + 12345678;
    // 12345678 ticks at 10 MHz are 1234.5678 ms, which rounds to 1235. The value 5 read at start
    // is subtracted first.
    EXPECT_EQ(timer.elapsedMs(), 1235);
}

TEST(Timer, NanosecondCounterDoesNotWrap) {
    FakeCounter counter(1'000'000'000);
    Timer timer(counter);
    counter.value = 0x7FFFFFF0;  // the low 32 bits wrap during the run
    timer.start();
    counter.value += int64_t{300} * 1'000'000'000;
    // 300 s at 1 GHz is 3 × 10^11 ticks, far past 32 bits, and still gives exactly 300000 ms.
    EXPECT_EQ(timer.elapsedMs(), 300000);
}

TEST(Timer, ConversionEdges) {
    // A zero frequency yields -1 rather than a division by zero.
    EXPECT_EQ(ticksToMs(1, 0), -1);
    EXPECT_EQ(ticksToMs(int64_t{1} << 40, 1000), -1);  // quotient beyond 32 bits
    EXPECT_EQ(ticksToMs(-15, 10000), -2);               // -1.5 rounds away from zero
    // 14 ticks at 10 kHz are 1.4 ms, which rounds down to 1.
    EXPECT_EQ(ticksToMs(14, 10000), 1);
    // Exactly INT32_MAX ms still fits and is returned as is.
    EXPECT_EQ(ticksToMs(int64_t{INT32_MAX}, 1000), INT32_MAX);
}

struct TimelineFixture : ::testing::Test {
    // At 1000 ticks per second, a counter value reads directly as milliseconds.
    FakeCounter counter{1000};
    Timer clock{counter};
    SceneTimeline timeline{clock};

    // The names of the scenes active after an update at ms, in table order.
    std::vector<std::string_view> activeAt(int64_t ms) {
        // This holds as scene time only because the tests start the timeline with the counter at
        // 0.
        counter.value = ms;
        timeline.update();
        std::vector<std::string_view> active;
        for (int i = 0; i < SceneTimeline::sceneCount; ++i)
            if (timeline.isActive(i)) active.push_back(sceneName(static_cast<SceneId>(i)));
        return active;
    }
};

TEST_F(TimelineFixture, ScenesRunFromStartToEndInclusive) {
    timeline.start();
    // Both ends of a scene are inclusive: title is active at 11500 and gone at 11501, and scenes
    // overlap where the table says.
    const std::pair<int64_t, std::vector<std::string_view>> steps[] = {
        {0, {"title", "stars"}},
        {11500, {"title", "stars"}},
        {11501, {"stars"}},
        {14000, {"stars", "descent"}},
        {14001, {"descent"}},
        {33855, {"descent", "medley"}},
        {56436, {"medley", "climb"}},
        {63035, {"climb", "bars"}},
        {67800, {"bars", "scroller"}},
        {73350, {"bars", "scroller", "wobble bar"}},
        {85000, {"wobble bar", "logo in", "white bars"}},
        {94000, {"logo in", "white bars", "logo out"}},
        {97500, {"logo out", "end"}},
        {1000000, {"end"}},
        {1000001, {}},
    };
    for (const auto& [ms, expected] : steps) EXPECT_EQ(activeAt(ms), expected) << ms;
}

TEST_F(TimelineFixture, SceneSkippedByALongFrameNeverRuns) {
    timeline.start();
    // A scene whose whole window lies between the updates at 93990 and 97600 is never reported
    // active.
    activeAt(93990);
    EXPECT_EQ(activeAt(97600), (std::vector<std::string_view>{"end"}));
}

TEST(Timeline, ZeroFrequencyKeepsEveryoneInactive) {
    // With frequency 0, elapsed time is -1, so no scene ever starts.
    FakeCounter counter(0);
    Timer clock(counter);
    SceneTimeline timeline(clock);
    timeline.start();
    counter.value = 5000;
    timeline.update();
    for (int i = 0; i < SceneTimeline::sceneCount; ++i) EXPECT_EQ(timeline.isActive(i), 0);
}

}  // namespace
}  // namespace lumiroll
