/*
 * Checks the fade arithmetic: the per-pixel level shift, applying a fade over a source-sized area,
 * the scene-driven level curve read through a fake counter, and the whole path that fades a
 * picture through a buffer into a frame.
 */
#include "show/Fade.h"

#include <gtest/gtest.h>

#include <vector>

#include "FakeCounter.h"

namespace lumiroll {
namespace {

// Each channel moves by level - 255 and clamps to 0..255: at 128, 0xFF -> 0x80, 0x80 -> 0x01, 0x40
// -> 0; at 300, 0x80 -> 0xAD.
TEST(Fade, PixelShiftsEveryChannelAndDropsTheTopByte) {
    const struct {
        uint32_t pixel;
        int32_t level;
        uint32_t expected;
    } cases[] = {
        {0x00FF8040, 255, 0x00FF8040}, {0x00FF8040, 0, 0},         {0x00FF8040, 128, 0x00800100},
        {0x00FF8040, 300, 0x00FFAD6D}, {0xAB102030, 255, 0x00102030}, {0x00FFFFFF, -50, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(fadePixel(c.pixel, c.level), c.expected) << c.level;
}

// Level 200 shifts by -55 (0x80 -> 0x49, 0xFF -> 0xC8). A zero-width source writes nothing, and
// the third destination pixel, beyond the two-wide source, keeps its value.
TEST(Fade, ApplyUsesTheSourceSizeOnly) {
    std::vector<uint32_t> source{0x00808080, 0x00FFFFFF}, destination{1, 2, 3};
    Fade fade;
    fade.level = 200;
    Surface empty{0, 5, 32, 0, source.data()}, from{2, 1, 32, 8, source.data()},
        to{3, 1, 32, 12, destination.data()};
    fade.apply(empty, to);
    EXPECT_EQ(destination, (std::vector<uint32_t>{1, 2, 3}));
    fade.apply(from, to);
    EXPECT_EQ(destination, (std::vector<uint32_t>{0x00494949, 0x00C8C8C8, 3}));
}

struct FadeLevelFixture : ::testing::Test {
    // Frequency 1000 makes counter ticks equal milliseconds, so levelAt can set show time
    // directly.
    FakeCounter counter{1000};
    Timer clock{counter};
    SceneTimeline timeline{clock};
    FadeLevelFixture() { timeline.start(); }
    int32_t levelAt(SceneId scene, int64_t showMs) {
        counter.value = showMs;
        return fadeLevel(clock, timeline, scene);
    }
};

// The title ramps up to 255 by 2989 ms, holds there, then falls through 128 at 10000 to 0 at
// 11500.
TEST_F(FadeLevelFixture, TitleRampsInAndOut) {
    for (auto [t, level] : {std::pair{0, 0}, {1000, 85}, {2988, 254}, {2989, 255}, {8500, 255},
                            {10000, 128}, {11500, 0}})
        EXPECT_EQ(levelAt(SceneId::title, t), level) << t;
}

// The end scene ramps in from 97000 ms like the title, then stays at 255 through a million ms.
TEST_F(FadeLevelFixture, EndPictureIsHeld) {
    EXPECT_EQ(levelAt(SceneId::end, 97000 + 2988), 254);
    for (int64_t ms : {97000 + 2989, 200000, 999999, 1000000}) EXPECT_EQ(levelAt(SceneId::end, ms), 255) << ms;
}

TEST_F(FadeLevelFixture, FadedPictureOverwritesTheWholeFrame) {
    std::vector<uint32_t> picture(76800, 0xFF404040), fadeBuffer(76800), frame(76800, 7);
    Surface pictureSurface{320, 240, 32, 1280, picture.data()};
    Surface fadeSurface{320, 240, 32, 1280, fadeBuffer.data()};
    Surface frameSurface{320, 240, 32, 1280, frame.data()};
    Fade fade;
    counter.value = 5000;  // full level: an exact copy, top byte included
    showFadedPicture(pictureSurface, SceneId::title, fadeSurface, frameSurface, fade, clock, timeline);
    EXPECT_EQ(fade.level, 255);
    EXPECT_EQ(frame, picture);
    counter.value = 10000;  // level 128
    showFadedPicture(pictureSurface, SceneId::title, fadeSurface, frameSurface, fade, clock, timeline);
    EXPECT_EQ(fade.level, 128);
    EXPECT_EQ(frame, std::vector<uint32_t>(76800, 0x00000000));  // 0x40 + 128 - 255 < 0
}

}  // namespace
}  // namespace lumiroll
