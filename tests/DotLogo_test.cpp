/*
 * Tests PointCloud's sprite drawing, the SpriteOrder that decides the drawing order, and the
 * placing of the logo's dots from its mask. SpriteOrder.arrange must match exchangeOrdered, a
 * non-stable exchange sort, ties included, since drawSprites follows that order and the last
 * sprite drawn ends on top. The sprite tests check brightness scaling, pure red left out, where a
 * sprite lands and how it is clipped. The logo tests check which mask bytes turn on which of the
 * 300 grid points, and where those points go.
 */
#include "effects/DotLogo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "effects/PointCloud.h"
#include "effects/Random.h"
#include "effects/SpriteOrder.h"
#include "image/Picture.h"

namespace lumiroll {
namespace {

constexpr uint32_t red = 0xFF0000;  // the sprite's transparent value

struct Frame {
    // pixels comes before surface, which points into it, so pixels is built first.
    Frame(int32_t w, int32_t h, uint32_t fill) : pixels(size_t(w) * h, fill), surface{w, h, 32, w * 4, pixels.data()} {}
    uint32_t& at(int32_t x, int32_t y) { return pixels[size_t(y) * surface.width + x]; }
    std::vector<uint32_t> pixels;
    Surface surface;
};

// A 16x16 sprite whose every pixel is opaque and tells where it came from.
uint32_t spritePixel(int32_t column, int32_t row) { return 0x400000 | uint32_t(row) << 12 | uint32_t(column) << 4 | 0x1; }
// Red byte 0x40 and low nibble 1: never pure red or the 0xABCDEF sentinel, and different for each
// (column, row), so a frame pixel tells which sprite pixel wrote it.
Surface* numberedSprite() {
    uint32_t* pixels = allocatePixels(256);
    for (int32_t row = 0; row < 16; ++row)
        for (int32_t column = 0; column < 16; ++column) pixels[row * 16 + column] = spritePixel(column, row);
    return newSurface(16, 16, 32, pixels);
}
// Every pixel holds the same value, so a case can check one colour over the whole 16 x 16 square.
Surface* filledSprite(uint32_t value) {
    uint32_t* pixels = allocatePixels(256);
    std::fill_n(pixels, 256, value);
    return newSurface(16, 16, 32, pixels);
}

// A point on the frame centre (159, 119) with brightness b: z = b - 105 on a 320 x 240 frame.
void centreDot(PointCloud& cloud, int32_t index, int32_t b) { cloud.setPosition(index, 0, 0, float(b - 105)); }

// The ordering written out on whole records, as the drawing is defined.
std::vector<CloudPoint> exchangeOrdered(std::vector<CloudPoint> records) {
    // Swaps only when the record at i is strictly brighter, yet a swap can carry a record past its
    // equals, so ties do not keep index order; for {1, 1, 0}, i = 0 swaps with index 2, giving 2,
    // 1, 0, and i = 1 sees a tie.
    const size_t n = records.size();
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (records[i].brightness > records[j].brightness) std::swap(records[i], records[j]);
    return records;
}

TEST(SpriteOrder, MatchesTheExchangeProcedureOnRecords) {
    // A fixed seed, so every run checks the same 20000 cases.
    std::mt19937 random(5);
    SpriteOrder order(64);
    for (int round = 0; round < 20000; ++round) {
        const int32_t count = int32_t(random() % 65);
        // Few distinct brightnesses, so ties are common; negative ones and the extremes too.
        const int32_t range = 1 + int32_t(random() % (round % 4 == 0 ? 40 : 6));
        std::vector<CloudPoint> records(count);
        for (int32_t i = 0; i < count; ++i) {
            records[i] = CloudPoint{};
            records[i].brightness = int32_t(random() % range) - (round % 3 == 0 ? 2 : 0);
            records[i].screenX = i;  // identifies the record
            // visible is random, but only brightness is handed to order, and exchangeOrdered
            // ignores visible too.
            records[i].visible = int32_t(random() % 2);
        }
        // Every 50th round puts the extremes at the first, middle and last records, so comparisons
        // must hold at INT32_MIN and INT32_MAX.
        if (round % 50 == 0 && count > 2) {
            records[0].brightness = INT32_MIN;
            records[count - 1].brightness = INT32_MAX;
            records[count / 2].brightness = INT32_MIN;
        }
        for (int32_t i = 0; i < count; ++i) order.brightness[i] = records[i].brightness;
        // One SpriteOrder(64) serves every count from 0 to 64.
        order.arrange(count);
        const std::vector<CloudPoint> expected = exchangeOrdered(records);
        for (int32_t n = 0; n < count; ++n)
            ASSERT_EQ(order.order[n], expected[n].screenX) << "round " << round << " position " << n;
    }
}

// Fixed expectations, each also checked against exchangeOrdered; for {5, 5, 5, 0, 0}, i = 0 swaps
// in index 3 and i = 1 swaps in index 4, leaving 3, 4, 2, 0, 1.
TEST(SpriteOrder, EqualBrightnessesAreNotKeptInIndexOrder) {
    const struct {
        std::vector<int32_t> brightness;
        std::vector<int32_t> order;
    } cases[] = {
        {{1, 1, 0}, {2, 1, 0}},
        {{1, 1, 2}, {0, 1, 2}},
        {{5, 5, 5, 0, 0}, {3, 4, 2, 0, 1}},
        {{3, 1, 2, 1, 0, 3}, {4, 3, 1, 2, 0, 5}},
        {{}, {}},
        {{7}, {0}},
    };
    for (const auto& c : cases) {
        SpriteOrder order(int32_t(c.brightness.size()));
        order.brightness = c.brightness;
        order.arrange(int32_t(c.brightness.size()));
        EXPECT_EQ(order.order, c.order);
        std::vector<CloudPoint> records(c.brightness.size());
        for (size_t i = 0; i < records.size(); ++i) records[i].brightness = c.brightness[i], records[i].screenX = int32_t(i);
        const std::vector<CloudPoint> expected = exchangeOrdered(records);
        for (size_t n = 0; n < records.size(); ++n) EXPECT_EQ(c.order[n], expected[n].screenX) << "table row disagrees with the procedure";
    }
}

TEST(SpriteOrder, WholeLogoSizedCloud) {
    // 300 records as the logo has, brightnesses in the projected range with many ties.
    std::mt19937 random(11);
    SpriteOrder order(300);
    for (int round = 0; round < 50; ++round) {
        std::vector<CloudPoint> records(300);
        for (int32_t i = 0; i < 300; ++i) {
            // Even rounds spread brightness over 60 to 179, odd rounds over 60 to 67, which gives
            // heavy ties.
            records[i].brightness = 60 + int32_t(random() % (round % 2 == 0 ? 120 : 8));
            records[i].screenX = i;
            order.brightness[i] = records[i].brightness;
        }
        order.arrange(300);
        const std::vector<CloudPoint> expected = exchangeOrdered(records);
        for (int32_t n = 0; n < 300; ++n) ASSERT_EQ(order.order[n], expected[n].screenX) << round << ' ' << n;
    }
}

TEST(Sprites, InvisibleRecordsSteerTheOrderOfEqualOnes) {
    // Dots A (index 0) and B (index 1) of equal brightness overlap; an invisible record after
    // them with a stale brightness decides which of the two is drawn last.
    for (auto [staleBrightness, aOnTop] : {std::pair{0, true}, {255, false}}) {
        PointCloud cloud(3, numberedSprite());
        centreDot(cloud, 0, 200);
        cloud.setPosition(1, 1.1f, 0, 95);  // brightness 200 too, three columns further right
        cloud.points[2].visible = 0;
        cloud.points[2].brightness = staleBrightness;
        Frame frame(320, 240, 0);
        cloud.drawSprites(frame.surface);
        ASSERT_EQ(cloud.points[0].screenX, 159);
        ASSERT_EQ(cloud.points[1].screenX, 162);
        ASSERT_EQ(cloud.points[1].brightness, 200);
        EXPECT_EQ(cloud.points[2].brightness, staleBrightness);
        // With stale 0 the exchange order is C, B, A, so A is drawn last; with 255 nothing swaps
        // and B covers A. Frame pixel (160, 119) is sprite column 9 of A or column 6 of B, both on
        // row 8.
        const uint32_t expected = aOnTop ? spritePixel(160 - 159 + 8, 8) : spritePixel(160 - 162 + 8, 8);
        EXPECT_EQ(frame.at(160, 119), expected) << staleBrightness;
    }
}

// Where a dot's centre lands, and what part of its sprite should then be written.
struct ClipCase {
    int32_t screenX, screenY;
    int32_t drawn;  // frame pixels written
    int32_t firstX, firstY;  // the top-left one of them
};

TEST(Sprites, ClippedAtTheFrameEdgesAndNeverOnColumnZero) {
    // The sprite covers columns screenX - 8 to screenX + 7 and the matching rows, cut to the
    // frame, and frame column 0 stays unwritten; at screenX 8 that leaves 15 columns of 16 rows,
    // 240 pixels, and at screenX 0 only columns 1 to 7.
    const ClipCase cases[] = {
        {100, 100, 256, 92, 92},
        {8, 100, 15 * 16, 1, 92},   // sprite columns 1-15 on frame columns 1-15
        {0, 100, 7 * 16, 1, 92},    // only frame columns 1-7
        {327, 100, 16, 319, 92},    // sprite column 0 on the last frame column
        {328, 100, 0, 0, 0},
        {100, -8, 0, 0, 0},         // its last sprite row would land on row -1
        {100, -7, 16, 92, 0},       // only the bottom sprite row, on frame row 0
        {100, 247, 16, 92, 239},    // only the top sprite row, on the last frame row
        {100, 248, 0, 0, 0},
        {8, -7, 15, 1, 0},
    };
    // spritePixel never gives this value, so any pixel without it was written.
    constexpr uint32_t sentinel = 0xABCDEF;
    for (const auto& c : cases) {
        PointCloud cloud(1, numberedSprite());
        centreDot(cloud, 0, 200);  // full colour
        // The offsets move the projected centre (159, 119) of a point at the origin to the wanted
        // position, as the asserts below confirm.
        cloud.offsetX = c.screenX - 159;
        cloud.offsetY = c.screenY - 119;
        Frame frame(320, 240, sentinel);
        cloud.drawSprites(frame.surface);
        ASSERT_EQ(cloud.points[0].screenX, c.screenX);
        ASSERT_EQ(cloud.points[0].screenY, c.screenY);
        int32_t drawn = 0, firstX = 0, firstY = 0;
        for (int32_t y = 0; y < 240; ++y) {
            for (int32_t x = 0; x < 320; ++x) {
                if (frame.at(x, y) == sentinel) continue;
                if (drawn++ == 0) firstX = x, firstY = y;
                // Sprite pixel (column, row) lands on (screenX - 8 + column, screenY - 8 + row).
                EXPECT_EQ(frame.at(x, y), spritePixel(x - c.screenX + 8, y - c.screenY + 8)) << x << ", " << y;
            }
        }
        EXPECT_EQ(drawn, c.drawn) << c.screenX << ", " << c.screenY;
        EXPECT_EQ(firstX, c.firstX) << c.screenX << ", " << c.screenY;
        EXPECT_EQ(firstY, c.firstY) << c.screenX << ", " << c.screenY;
    }
}

TEST(Sprites, UnprojectableOrSpritelessCloudsDrawNothing) {
    Frame frame(320, 240, 0);
    PointCloud eyePlane(1, numberedSprite());
    eyePlane.setPosition(0, 3, 4, 150);  // D = 0: column and row -2147483648
    eyePlane.offsetX = -320;             // wraps round to a large positive column
    eyePlane.offsetY = 1;
    eyePlane.drawSprites(frame.surface);
    PointCloud spriteless(1, nullptr);
    spriteless.setPosition(0, 0, 0, 0);
    spriteless.drawSprites(frame.surface);
    EXPECT_EQ(spriteless.points[0].brightness, 105);  // still projected
    EXPECT_EQ(frame.pixels, std::vector<uint32_t>(320 * 240, 0));
}

TEST(Sprites, BrightnessScalesTheSpriteAndRedIsTransparent) {
    // The expected colours are channel × s / 255, truncated, with s = 2 × brightness held at 255;
    // at brightness 100, 0x80 × 200 / 255 = 100 = 0x64, and at 127, 0x80 × 254 / 255 = 127.5,
    // written as 0x7F.
    const struct {
        int32_t brightness;
        uint32_t spritePixel, expected;
    } cases[] = {
        {0, 0xFF8033, 0},             // f = 0: opaque pixels become black
        {100, 0xFF8033, 0xC86428},    // s = 200: (200, 100, 40)
        {127, 0xFF8033, 0xFE7F32},    // s = 254
        {128, 0xFF8033, 0xFF8033},    // s = 256, held at 255: full colour
        {200, 0xFF8033, 0xFF8033},
        {255, 0xFF8033, 0xFF8033},    // behind the eye
        {0, red, 0x123456},           // transparent whatever the brightness
        {200, red, 0x123456},
        {200, 0xFE0000, 0xFE0000},    // only pure red is transparent
        {200, 0xFF0001, 0xFF0001},
    };
    for (const auto& c : cases) {
        PointCloud cloud(1, filledSprite(c.spritePixel));
        // Brightness 255 comes from z = 150.5; every other case uses z = brightness - 105, as
        // centreDot does.
        cloud.setPosition(0, 0, 0, c.brightness == 255 ? 150.5f : float(c.brightness - 105));
        Frame frame(320, 240, 0x123456);
        cloud.drawSprites(frame.surface);
        ASSERT_EQ(cloud.points[0].brightness, c.brightness);
        ASSERT_EQ(cloud.points[0].screenX, 159);
        // The square around (159, 119) spans columns 151 to 166 and rows 111 to 126; (150, 119)
        // and (167, 119) lie just outside it and keep the fill.
        for (int32_t y = 111; y < 127; ++y)
            for (int32_t x = 151; x < 167; ++x)
                ASSERT_EQ(frame.at(x, y), c.expected) << c.brightness << ' ' << std::hex << c.spritePixel;
        EXPECT_EQ(frame.at(150, 119), 0x123456u);
        EXPECT_EQ(frame.at(167, 119), 0x123456u);
    }
}

TEST(Sprites, BrighterDotsEndOnTop) {
    // Both dots cover the same 16 x 16 square; index order must not matter.
    for (int32_t brightFirst : {0, 1}) {
        PointCloud cloud(2, numberedSprite());
        centreDot(cloud, brightFirst == 1 ? 0 : 1, 200);
        centreDot(cloud, brightFirst == 1 ? 1 : 0, 100);
        Frame frame(320, 240, 0);
        cloud.drawSprites(frame.surface);
        for (int32_t row = 0; row < 16; ++row)
            for (int32_t column = 0; column < 16; ++column)
                ASSERT_EQ(frame.at(151 + column, 111 + row), spritePixel(column, row)) << brightFirst;
        // The cloud's own array keeps its index order.
        EXPECT_EQ(cloud.points[0].brightness, brightFirst == 1 ? 200 : 100);
    }
}

// The grid as the logo samples it.
constexpr int32_t sampledRows[10] = {0, 12, 25, 38, 51, 64, 76, 89, 102, 115};
// These are 320 k / 30 for k = 0 to 29; sampledRows are 128 r / 10, for example 38 for r = 3.
constexpr int32_t sampledColumns[30] = {0,   10,  21,  32,  42,  53,  64,  74,  85,  96,
                                        106, 117, 128, 138, 149, 160, 170, 181, 192, 202,
                                        213, 224, 234, 245, 256, 266, 277, 288, 298, 309};
// Logo coordinates of grid row r and column k: y rises by 10 from -50, and x runs from -137 to
// 128, with column 15 at 0.
constexpr float gridY[10] = {-50, -40, -30, -20, -10, 0, 10, 20, 30, 40};
constexpr float gridX[30] = {-137, -128, -119, -110, -101, -92, -82, -73, -64, -55,
                             -46,  -37,  -27,  -18,  -9,   0,   9,   18,  28,  37,
                             46,   55,   64,   73,   83,   92,  101,  110, 119, 128};

// A mask set everywhere must turn on all 300 points, overriding the visible = 0 set before, and
// put point 30 r + k at (gridX[k], gridY[r], 0).
TEST(DotLogo, FullMaskPlacesTheWholeGrid) {
    PointCloud logo(300, nullptr);
    for (int i = 0; i < 300; ++i) logo.points[i].visible = 0;
    const std::vector<uint8_t> mask(maskWidth * maskHeight, 255);
    placeDotLogo(logo, mask.data());
    for (int32_t r = 0; r < 10; ++r) {
        for (int32_t k = 0; k < 30; ++k) {
            const CloudPoint& p = logo.points[30 * r + k];
            EXPECT_EQ(p.visible, 1);
            EXPECT_EQ(p.x, gridX[k]) << r << ' ' << k;
            EXPECT_EQ(p.y, gridY[r]) << r << ' ' << k;
            EXPECT_EQ(p.z, 0.0f);
        }
    }
}

TEST(DotLogo, EachPointSamplesOneMaskByte) {
    PointCloud logo(300, nullptr);
    std::vector<uint8_t> mask(maskWidth * maskHeight, 0);
    for (int32_t r = 0; r < 10; ++r) {
        for (int32_t k = 0; k < 30; ++k) {
            const size_t at = size_t(sampledRows[r]) * maskWidth + sampledColumns[k];
            mask[at] = 1;  // any nonzero byte is set
            // Setting one sampled byte at a time must turn on exactly point 30 r + k and turn off
            // every other, so placeDotLogo rewrites visible for all 300 points.
            placeDotLogo(logo, mask.data());
            mask[at] = 0;
            for (int32_t i = 0; i < 300; ++i) ASSERT_EQ(logo.points[i].visible, i == 30 * r + k ? 1 : 0) << r << ' ' << k;
        }
    }
    // Bytes between the samples are never looked at.
    for (int32_t row = 0; row < maskHeight; ++row)
        for (int32_t column = 0; column < maskWidth; ++column)
            mask[size_t(row) * maskWidth + column] =
                std::find(std::begin(sampledRows), std::end(sampledRows), row) == std::end(sampledRows) ||
                std::find(std::begin(sampledColumns), std::end(sampledColumns), column) == std::end(sampledColumns);
    // Now every byte except the 300 sampled ones is 1 and the sampled ones are 0, so no point may
    // show.
    placeDotLogo(logo, mask.data());
    for (int32_t i = 0; i < 300; ++i) EXPECT_EQ(logo.points[i].visible, 0) << i;
}

TEST(DotLogo, ClearCellsKeepTheirPosition) {
    // Seeds the C library's generator, so the cloud starts from the same state on every run.
    srand(8);
    PointCloud logo(300, nullptr);
    // Point 31 is grid row 1, column 1; with a mask of zeros it turns invisible while x, y and z
    // stay as the constructor set them.
    const CloudPoint before = logo.points[31];
    const std::vector<uint8_t> mask(maskWidth * maskHeight, 0);
    placeDotLogo(logo, mask.data());
    EXPECT_EQ(logo.points[31].visible, 0);
    EXPECT_EQ(logo.points[31].x, before.x);
    EXPECT_EQ(logo.points[31].y, before.y);
    EXPECT_EQ(logo.points[31].z, before.z);
}

TEST(DotLogo, BuiltFromTheEmbeddedMaskAndSprite) {
    // Built without a sprite argument, the cloud carries the 16 x 16 sprite itself.
    PointCloud logo(300);
    ASSERT_NE(logo.sprite, nullptr);
    EXPECT_EQ(logo.sprite->width, 16);
    EXPECT_EQ(logo.sprite->height, 16);
    // logoMask is cleared first, so a result that matches it shows that buildDotLogo filled it.
    std::fill(std::begin(logoMask), std::end(logoMask), uint8_t{0});
    buildDotLogo(logo);  // unpacks the mask itself
    int32_t visible = 0, sampled = 0;
    for (int32_t r = 0; r < 10; ++r)
        for (int32_t k = 0; k < 30; ++k) {
            visible += logo.points[30 * r + k].visible != 0;
            sampled += logoMask[sampledRows[r] * maskWidth + sampledColumns[k]] != 0;
        }
    EXPECT_GT(visible, 0);
    // The visible points must match, cell for cell in count, the set bytes at the sampled grid
    // positions.
    EXPECT_EQ(visible, sampled);
    Frame frame(320, 240, 0);
    logo.drawSprites(frame.surface);
    // More than 16 non-black pixels per visible dot on average shows the sprites were drawn, not
    // only placed.
    EXPECT_GT(std::count_if(frame.pixels.begin(), frame.pixels.end(), [](uint32_t p) { return p != 0; }), visible * 16);
}

}  // namespace
}  // namespace lumiroll
