/*
 * Checks CopperBars::draw, which paints each row of a surface one colour taken from its 256 bars.
 * A bar of thickness t starting at row top ramps up to its full colour at row top + t / 2 and back
 * down. Each bar either adds to the row, with every channel capped at 255, or replaces it, and
 * bars act in index order. The tests cover ramp values, clipping at the frame's edges, extreme
 * tops and thicknesses, the default bars and the show's two set-ups.
 */
#include "effects/CopperBars.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumiroll {
namespace {

// Owns the pixels that the Surface points into; pixels is declared before surface, so it is built
// first and its data() is valid when surface is made.
struct Frame {
    Frame(int32_t w, int32_t h, uint32_t fill) : pixels(size_t(w) * h, fill), surface{w, h, 32, w * 4, pixels.data()} {}
    // The colour of row y, checked to fill the whole row.
    uint32_t row(int32_t y) const {
        const uint32_t* first = &pixels[size_t(y) * surface.width];
        for (int32_t x = 1; x < surface.width; ++x) EXPECT_EQ(first[x], first[0]) << "row " << y << " column " << x;
        return first[0];
    }
    std::vector<uint32_t> pixels;
    Surface surface;
};

CopperBar bar(int32_t top, int32_t red, int32_t green, int32_t blue, int32_t replace, int32_t thickness) {
    return CopperBar{top, red, green, blue, replace, thickness};
}

TEST(CopperBars, DefaultsPaintEverythingBlack) {
    CopperBars set;
    EXPECT_EQ(set.bars[255].top, 600);
    EXPECT_EQ(set.bars[255].thickness, 32);
    EXPECT_EQ(set.bars[255].red | set.bars[255].green | set.bars[255].blue | set.bars[255].replace, 0);
    Frame frame(320, 240, 0xDEADBEEF);
    set.draw(frame.surface);
    // Every default bar lies below the frame and has no colour, yet the 0xDEADBEEF fill is gone,
    // so draw sets every row of the target.
    EXPECT_EQ(frame.pixels, std::vector<uint32_t>(320 * 240, 0));
}

// Each case places one bar and lists rows with their colour; for thickness 8 and peak (128, 64,
// 32), row 3 holds three quarters, (96, 48, 24) = 0x603018, and row 4 the whole colour.
TEST(CopperBars, RampRows) {
    const struct {
        CopperBar bar;
        std::vector<std::pair<int32_t, uint32_t>> rows;  // frame row, its colour
    } cases[] = {
        // Thickness 60: 0, 8, ..., 246 over the first 30 rows, then 255, 247, ..., 9.
        {bar(0, 255, 0, 0, 0, 60),
         {{0, 0}, {1, 0x080000}, {2, 0x110000}, {29, 0xF60000}, {30, 0xFF0000}, {31, 0xF70000}, {59, 0x090000}, {60, 0}}},
        {bar(100, 0, 0, 255, 1, 50),
         {{99, 0}, {100, 0}, {124, 244}, {125, 255}, {149, 11}, {150, 0}}},
        // Odd thickness: the falling half is one row longer and ends at 0.
        {bar(10, 0, 255, 0, 0, 5), {{10, 0}, {11, 0x7F00}, {12, 0xFF00}, {13, 0x8000}, {14, 0}, {15, 0}}},
        // Above the frame: only the falling half shows, from the peak on row 0.
        {bar(-30, 255, 255, 255, 0, 60), {{0, 0xFFFFFF}, {1, 0xF7F7F7}, {29, 0x090909}, {30, 0}}},
        {bar(235, 255, 255, 255, 0, 60), {{234, 0}, {235, 0}, {239, 0x222222}}},  // cut at the bottom
        {bar(238, 255, 0, 0, 0, 60), {{238, 0}, {239, 0x080000}}},
        {bar(-59, 255, 0, 0, 0, 60), {{0, 0x090000}, {1, 0}}},  // only its last row shows
        {bar(-60, 255, 0, 0, 0, 60), {{0, 0}}},
        {bar(0, 128, 64, 32, 0, 8), {{1, 0x201008}, {3, 0x603018}, {4, 0x804020}, {5, 0x603018}}},
        // Thickness 0, 1 and negative cover nothing.
        {bar(0, 255, 255, 255, 1, 0), {{0, 0}, {1, 0}}},
        {bar(0, 255, 255, 255, 1, 1), {{0, 0}, {1, 0}}},
        {bar(0, 255, 255, 255, 1, -6), {{0, 0}, {1, 0}}},
    };
    for (const auto& c : cases) {
        CopperBars set;
        // Index 7 is arbitrary: the other bars keep their colourless defaults, so only this bar
        // colours the frame.
        set.bars[7] = c.bar;
        Frame frame(320, 240, 0xDEADBEEF);
        set.draw(frame.surface);
        for (auto [y, colour] : c.rows) EXPECT_EQ(frame.row(y), colour) << "top " << c.bar.top << " thickness " << c.bar.thickness << " row " << y;
    }
}

TEST(CopperBars, AddingSaturatesAndReplacingFollowsIndexOrder) {
    // Every bar peaks on row 30 (top 0, thickness 60).
    const struct {
        std::vector<CopperBar> bars;  // bars 0, 1, ... in index order
        uint32_t expected;
    } cases[] = {
        {{bar(0, 255, 0, 0, 0, 60), bar(0, 0, 255, 0, 0, 60)}, 0xFFFF00},
        {{bar(0, 255, 0, 0, 0, 60), bar(0, 0, 255, 0, 0, 60), bar(0, 0, 0, 255, 0, 60)}, 0xFFFFFF},
        {{bar(0, 255, 0, 0, 0, 60), bar(0, 255, 0, 0, 0, 60)}, 0xFF0000},  // capped, not wrapped
        {{bar(0, 200, 10, 0, 0, 60), bar(0, 100, 20, 0, 0, 60)}, 0xFF1E00},
        {{bar(0, 255, 0, 0, 0, 60), bar(0, 0, 255, 0, 1, 60)}, 0x00FF00},  // later replace hides
        {{bar(0, 0, 255, 0, 1, 60), bar(0, 255, 0, 0, 0, 60)}, 0xFFFF00},  // later add lands on top
        {{bar(0, 0, 0, 255, 0, 60), bar(0, 0, 128, 0, 1, 60), bar(0, 255, 0, 0, 0, 60)}, 0xFF8000},
        {{bar(0, 0, 0, 255, 0, 60), bar(300, 0, 128, 0, 1, 60)}, 0x0000FF},  // elsewhere: no effect
    };
    for (const auto& c : cases) {
        CopperBars set;
        for (size_t k = 0; k < c.bars.size(); ++k) set.bars[k] = c.bars[k];
        Frame frame(320, 240, 0);
        set.draw(frame.surface);
        // Row 30 is every bar's peak, so only the combining shows: 200 + 100 caps at 255 and 10 +
        // 20 gives 0x1E; in the third-to-last case, green 128 replaces the blue and then red adds,
        // giving 0xFF8000.
        EXPECT_EQ(frame.row(30), c.expected) << std::hex << c.expected;
    }
}

TEST(CopperBars, FillsTargetsOfAnySize) {
    CopperBars set;
    set.bars[0] = bar(-3, 255, 255, 255, 1, 8);  // peak on row 1
    Frame frame(7, 3, 0x55);
    set.draw(frame.surface);
    // Frame rows 0 to 2 are rows 3 to 5 of the 8-row bar; replace removes the 0x55 fill, so row 0
    // rises to 0xBF, row 1 is full and row 2 falls at 0xC0.
    EXPECT_EQ(frame.pixels, (std::vector<uint32_t>{0xBFBFBF, 0xBFBFBF, 0xBFBFBF, 0xBFBFBF, 0xBFBFBF, 0xBFBFBF, 0xBFBFBF,
                                                   0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                                   0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0}));
}

TEST(CopperBars, ExtremeTopsStayDefined) {
    CopperBars set;
    set.bars[0] = bar(INT32_MAX, 255, 0, 0, 0, INT32_MAX);
    set.bars[1] = bar(INT32_MIN, 0, 255, 0, 0, INT32_MAX);
    set.bars[2] = bar(-1000000000, 255, 255, 255, 0, 2000000000);  // rows deep inside a huge bar
    Frame frame(4, 2, 0);
    set.draw(frame.surface);
    // INT32_MIN + INT32_MAX is -1 and INT32_MAX lies far below the frame, so neither of the first
    // two bars reaches row 0; bar 2 peaks at -1000000000 + 1000000000 = 0, so row 0 is full white.
    EXPECT_EQ(frame.row(0), 0xFFFFFFu);
}

TEST(CopperBars, ShowSetUp) {
    CopperBars rgb, white;
    setUpRgbBars(rgb);
    setUpWhiteBars(white);
    // The coloured set is bars 0 to 2, pure red, green and blue, adding, thickness 60; the white
    // set is bars 0 to 4, replacing, thickness 50; both sets sit at top 600, below the frame.
    for (int k = 0; k < 3; ++k) {
        const CopperBar& b = rgb.bars[k];
        EXPECT_EQ(b.top, 600);
        EXPECT_EQ(b.thickness, 60);
        EXPECT_EQ(b.replace, 0);
        EXPECT_EQ(b.red, k == 0 ? 255 : 0);
        EXPECT_EQ(b.green, k == 1 ? 255 : 0);
        EXPECT_EQ(b.blue, k == 2 ? 255 : 0);
    }
    for (int k = 0; k < 5; ++k) {
        const CopperBar& b = white.bars[k];
        EXPECT_EQ(b.top, 600);
        EXPECT_EQ(b.thickness, 50);
        EXPECT_EQ(b.replace, 1);
        EXPECT_EQ(b.red & b.green & b.blue, 255);
    }
    // All remaining bars keep the default thickness of 32 and no colour.
    for (const CopperBars* set : {&rgb, &white}) {
        for (int k = 5; k < 256; ++k) {
            const CopperBar& b = set->bars[k];
            EXPECT_EQ(b.red | b.green | b.blue | b.replace, 0);
            EXPECT_EQ(b.thickness, 32);
        }
    }
    EXPECT_EQ(rgb.bars[3].thickness, 32);
    // Bars 0 and 1 of the show's coloured set meeting at their peaks give yellow.
    rgb.bars[0].top = rgb.bars[1].top = 100;
    Frame frame(320, 240, 0);
    rgb.draw(frame.surface);
    // Top 100 and thickness 60 put both peaks on row 130, where red and green add to yellow.
    EXPECT_EQ(frame.row(130), 0xFFFF00u);
}

}  // namespace
}  // namespace lumiroll
