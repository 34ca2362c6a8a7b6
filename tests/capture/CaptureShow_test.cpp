#include "capture/CaptureShow.h"

#include <gtest/gtest.h>

#include <set>

#include "show/FrameClock.h"
#include "capture/FrameHash.h"

namespace lumiroll {
namespace {

std::vector<uint32_t> hashesAt(int32_t fps, int32_t durationMs) {
    CaptureShow show;
    std::vector<uint32_t> crcs;
    for (int64_t k = 0; k < frameCount(durationMs, fps); ++k) {
        show.renderAt(static_cast<int32_t>(frameTimeMs(k, fps)));
        crcs.push_back(pixelsCrc32(show.frame(), 76800));
    }
    return crcs;
}

// Two shows one after the other draw the same random terrain and stars, so the same frames.
TEST(CaptureShow, TheWholeShowTwiceGivesTheSameFrames) {
    const std::vector<uint32_t> first = hashesAt(10, 100000);
    EXPECT_EQ(first, hashesAt(10, 100000));
    EXPECT_GT(std::set<uint32_t>(first.begin(), first.end()).size(), 800u);  // the show moves
}

TEST(CaptureShow, MillisecondZeroIsTheFirstFrameOfTheTitle) {
    CaptureShow show;
    show.renderAt(0);
    // The title at fade level 0 is black; only stars can light a pixel.
    for (uint32_t i = 0; i < 76800; ++i) {
        const uint32_t p = show.frame()[i];
        ASSERT_TRUE((p & 0xFF) == ((p >> 8) & 0xFF) && (p & 0xFF) == ((p >> 16) & 0xFF)) << i;
    }
}

}  // namespace
}  // namespace lumiroll
