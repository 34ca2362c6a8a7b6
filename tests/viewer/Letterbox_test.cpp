#include "viewer/Letterbox.h"

#include <gtest/gtest.h>

namespace lumiroll {
namespace {

TEST(Letterbox, KeepsTheFrameShapeCentredWithBars) {
    struct Case {
        int32_t width, height;
        bool whole;
        ScreenRect expected;
    };
    const Case cases[] = {
        {1920, 1080, false, {240, 0, 1440, 1080}},   // 16:9: bars left and right
        {1920, 1080, true, {320, 60, 1280, 960}},    // 4x is the largest whole factor
        {3840, 2160, true, {480, 0, 2880, 2160}},    // 9x fits exactly in height
        {1280, 1024, false, {0, 32, 1280, 960}},     // 5:4: bars above and below
        {1280, 1024, true, {0, 32, 1280, 960}},
        {640, 480, false, {0, 0, 640, 480}},
        {1601, 1200, true, {0, 0, 1600, 1200}},      // an odd column left over goes to the right
        {200, 100, true, {33, 0, 133, 100}},         // smaller than the frame: fitted, not 1x
        {0, 1080, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const ScreenRect r = letterbox(c.width, c.height, 320, 240, c.whole);
        EXPECT_EQ(r.x, c.expected.x) << c.width << "x" << c.height << " " << c.whole;
        EXPECT_EQ(r.y, c.expected.y) << c.width << "x" << c.height << " " << c.whole;
        EXPECT_EQ(r.width, c.expected.width) << c.width << "x" << c.height << " " << c.whole;
        EXPECT_EQ(r.height, c.expected.height) << c.width << "x" << c.height << " " << c.whole;
    }
}

TEST(Letterbox, ZoomIsLoweredToWhatFits) {
    EXPECT_EQ(fittingZoom(8, 1920, 1040, 320, 240), 4);
    EXPECT_EQ(fittingZoom(3, 1920, 1040, 320, 240), 3);
    EXPECT_EQ(fittingZoom(2, 300, 200, 320, 240), 1);  // never below 1
}

}  // namespace
}  // namespace lumiroll
