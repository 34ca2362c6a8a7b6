#include "viewer/FrameStats.h"

#include <gtest/gtest.h>

namespace lumiroll {
namespace {

TEST(FrameStats, MeanAndSlowestPercent) {
    FrameStats stats(1'000'000);  // microseconds
    int64_t t = 0;
    // 990 intervals of 16.667 ms and 10 of 50 ms: the slowest 1% is exactly the 50 ms ones.
    stats.framePresented(t);
    for (int i = 0; i < 1000; ++i) stats.framePresented(t += (i % 100 == 99 ? 50'000 : 16'667));
    EXPECT_EQ(stats.frames(), 1001);
    EXPECT_NEAR(stats.meanFps(), 1000 / (990 * 0.016667 + 10 * 0.05), 0.01);
    EXPECT_NEAR(stats.slowestPercentFps(), 20.0, 0.01);
    const std::string line = stats.summary(0.5, "software, rgb565");
    EXPECT_NE(line.find("1001 frames"), std::string::npos) << line;
    EXPECT_NE(line.find("0.500 ms of processor time per frame"), std::string::npos) << line;
    EXPECT_NE(line.find("software, rgb565"), std::string::npos) << line;
}

TEST(FrameStats, LongPausesAndEmptyRuns) {
    FrameStats none(1000);
    EXPECT_EQ(none.meanFps(), 0);
    EXPECT_EQ(none.slowestPercentFps(), 0);
    FrameStats stats(1000);  // milliseconds
    stats.framePresented(0);
    stats.framePresented(10);
    stats.framePresented(3010);  // three seconds: past the histogram, still counted
    EXPECT_NEAR(stats.meanFps(), 2 / 3.01, 1e-9);
    EXPECT_NEAR(stats.slowestPercentFps(), 1 / 3.0, 1e-9);
}

}  // namespace
}  // namespace lumiroll
