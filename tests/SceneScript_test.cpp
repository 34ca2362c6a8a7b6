/*
 * Drives a fresh show through ShowFixture by setting the fake counter to chosen show milliseconds
 * and stepping one frame at each. It then checks the drawn frame or the show's state against the
 * script. The checks cover the time-scaling arithmetic, stars in the title and star scenes, the
 * medley's rotozoom and lens, the wide-picture scroller, copper bars, the logo's flight and the
 * held end picture.
 */
#include "show/SceneScript.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ShowFixture.h"
#include "effects/Angles.h"
#include "effects/Rotozoomer.h"

namespace lumiroll {
namespace {

// Compares bytes 0, 1 and 2 of the pixel and ignores the top byte: 0x00404040 is grey, 0x00404041
// is not.
bool isGrey(uint32_t p) { return (p & 0xFF) == ((p >> 8) & 0xFF) && (p & 0xFF) == ((p >> 16) & 0xFF); }

TEST(SceneScript, TimeScalingTruncatesTowardZeroAndOnlyIn256thsWraps) {
    // 6000 x 256 / 3000 is exactly 512; 349 x 256 / 350 = 255.27 truncates to 255, and -100 x 256
    // / 3000 = -8.53 truncates toward zero to -8, not -9.
    EXPECT_EQ(in256ths(6000, 3000), 512);
    EXPECT_EQ(in256ths(349, 350), 255);
    EXPECT_EQ(in256ths(-100, 3000), -8);
    EXPECT_EQ(mulDivTruncated(-1, 240, 8000), 0);
    // 2^23 x 256 is 2^31: the 32-bit product wraps to the most negative value.
    EXPECT_EQ(in256ths(1 << 23, 3000), -715827);
    // The same product through mulDivTruncated does not wrap: 2147483648 / 3000 = 715827.88,
    // truncated to 715827.
    EXPECT_EQ(mulDivTruncated(1 << 23, 256, 3000), 715827);
}

TEST(SceneScript, TitleCarriesStarsOnlyInItsBlackPixels) {
    ShowFixture f;
    // With the default 17 ms step the last frame drawn is at 4998 ms.
    f.runFrames(0, 5000);
    const Surface& title = *f.surfaces().titlePicture;
    int stars = 0;
    for (uint32_t i = 0; i < framePixels; ++i) {
        const uint32_t shown = f.frame().pixels[i];
        // Non-black title pixels must come through unchanged; black ones may stay black or show a
        // grey star.
        if (title.pixels[i] != 0) {
            ASSERT_EQ(shown, title.pixels[i]) << i;  // full level at 5000 ms
        } else if (shown != 0) {
            ASSERT_TRUE(isGrey(shown)) << i;
            ++stars;
        }
    }
    EXPECT_GT(stars, 20);
}

TEST(SceneScript, LandscapeLeavesTheSkyToTheStars) {
    ShowFixture f;
    f.runFrames(0, 20000, 50);
    int coloured = 0, sky = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const uint32_t p = f.pixel(x, y);
            if (p != 0 && !isGrey(p)) ++coloured;
            // Sky is the top 40 rows; more than half of those 12800 pixels must be exactly black.
            if (y < 40 && p == 0) ++sky;
        }
    EXPECT_GT(coloured, 20000);  // the terrain's blue ramps
    EXPECT_GT(sky, 320 * 40 / 2);
}

TEST(SceneScript, StarsAdvanceTwiceWhereTwoStarScenesMeet) {
    for (int64_t meeting : {14000, 63035}) {
        ShowFixture f;
        f.runFrames(meeting - 3000, meeting - 10, 10);
        std::vector<float> before;
        for (int i = 0; i < 500; ++i) before.push_back(f.show->starCloud.points[i].z);
        // One frame at the meeting time advances each star's z twice, 3.5 per advance, wrapping by
        // 300 past 150: z = 148 gives 151.5, then -148.5, then -145.
        f.frameAt(meeting);
        for (int i = 0; i < 500; ++i) {
            float expected = before[i] + 3.5f;
            if (expected > 150) expected -= 300;
            expected += 3.5f;
            if (expected > 150) expected -= 300;
            ASSERT_EQ(f.show->starCloud.points[i].z, expected) << meeting << " star " << i;
        }
    }
}

TEST(SceneScript, StarLatchHoldsFromTheFirstScrollerFrame) {
    ShowFixture f;
    f.runFrames(63035, 67790, 10);
    // The latch is still 0 at 67790 ms and becomes 1 on the frame at 67800; after that every
    // star's z stays at or below 150 and the latch stays set through 76990 ms.
    EXPECT_EQ(f.show->script.starsHeld, 0);
    f.frameAt(67800);
    EXPECT_EQ(f.show->script.starsHeld, 1);
    f.runFrames(67810, 76990, 10);
    for (int i = 0; i < 500; ++i) EXPECT_LE(f.show->starCloud.points[i].z, 150.0f);
    EXPECT_EQ(f.show->script.starsHeld, 1);
}

TEST(SceneScript, MedleyCutsEvery350Ms) {
    ShowFixture f;
    const int64_t start = 33855;
    f.runFrames(start - 100, start + 300, 10);
    for (int64_t t3 : {349, 1400}) {
        f.frameAt(start + t3);
        std::vector<uint32_t> expected(framePixels);
        Surface expectedSurface{320, 240, 32, 1280, expected.data()};
        // For 349 ms the angle is 349 x 256 / 2000 = 44.67, truncated to 44; for 1400 ms it is
        // 179.
        const int32_t a = in256ths(int32_t(t3), 2000);
        Rotozoomer::draw(*f.surfaces().titlePicture, expectedSurface, a,
                         static_cast<float>(1.0 + 5.0 * std::sin(a * radiansPer1024thTurn)));
        EXPECT_EQ(f.frameCopy(), expected) << t3;
    }
    // At 350 the wide picture has only just entered on the right, under the lens.
    f.frameAt(start + 350);
    // Columns 0 to 297 must be all black, and at least one pixel in columns 298 to 319 must be
    // lit.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 298; ++x) ASSERT_EQ(f.pixel(x, y), 0u) << x << "," << y;
    int shown = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 298; x < 320; ++x) shown += f.pixel(x, y) != 0;
    EXPECT_GT(shown, 0);
}

TEST(SceneScript, WidePictureScrollsOverTheBars) {
    ShowFixture f;
    f.runFrames(63035, 70040, 25);
    f.frameAt(70050);  // scroller at t6 = 2250: source x = 960 - 320
    const Surface& wide = *f.surfaces().widePicture;
    int matched = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const uint32_t source = wide.pixels[y * wide.width + 640 + x];
            // Only non-black source pixels are compared, since the bars may show through the black
            // ones.
            if (source != 0) {
                ASSERT_EQ(f.pixel(x, y), source) << x << "," << y;
                ++matched;
            }
        }
    EXPECT_GT(matched, 1000);
}

TEST(SceneScript, CopperBarRowsAreUniform) {
    ShowFixture f;
    // From 88000 ms the wobble bar's span is 0: only the white bars and the logo remain.
    f.runFrames(85000, 88500, 20);
    int barRows = 0;
    for (int y = 0; y < 240; ++y) {
        // A lit pixel in column 1 marks a bar row; the row must be grey and have the same value at
        // column 318.
        const uint32_t left = f.pixel(1, y);
        if (left != 0) {
            ++barRows;
            EXPECT_TRUE(isGrey(left)) << y;
            EXPECT_EQ(f.pixel(318, y), left) << y;
        }
    }
    EXPECT_GT(barRows, 0);
}

TEST(SceneScript, LogoFliesInAndOut) {
    ShowFixture f;
    f.frameAt(80000);
    EXPECT_EQ(f.show->logoCloud.offsetX, 320);
    EXPECT_EQ(f.show->logoCloud.offsetY, -240);
    f.frameAt(83000);
    EXPECT_EQ(f.show->logoCloud.offsetX, 0);
    EXPECT_EQ(f.show->logoCloud.offsetY, 0);
    f.frameAt(97000);
    EXPECT_EQ(f.show->logoCloud.offsetX, -320);
    EXPECT_EQ(f.show->logoCloud.offsetY, 240);
}

TEST(SceneScript, SkippedSceneNeverDrawsAndTheEndPictureIsHeld) {
    ShowFixture f;
    f.runFrames(92000, 93990, 10);
    const int32_t offsetX = f.show->logoCloud.offsetX;
    f.frameAt(97600);  // one frame from before 94000 to after 97500: "logo out" never ran
    EXPECT_EQ(f.show->logoCloud.offsetX, offsetX);
    // Far past the show's end the frame equals the end picture and the fade stays at full level
    // 255.
    f.frameAt(600000);
    EXPECT_EQ(f.frameCopy(), std::vector<uint32_t>(f.surfaces().endPicture->pixels,
                                                   f.surfaces().endPicture->pixels + framePixels));
    EXPECT_EQ(f.show->fade.level, 255);
    // Past the last scene nothing is drawn: the frame keeps what it had.
    fillPixels(f.frame().pixels, framePixels, 0x123456, 0x654321);
    f.frameAt(1000001);
    EXPECT_EQ(f.pixel(0, 0), 0x123456u);
    EXPECT_EQ(f.pixel(1, 0), 0x654321u);
}

}  // namespace
}  // namespace lumiroll
