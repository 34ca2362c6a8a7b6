/*
 * Tests WobbleBar in four steps: its defaults, the colours the show set-up gives its table rows,
 * the shaded gradient buildGradient makes from them, and draw. For each table row, draw paints
 * span frame rows starting at that row's index, placed at left. Each frame row y takes gradient
 * row y + 1, clipped to the frame's width and bottom. Fixtures fill a Frame with sentinel, so any
 * pixel still equal to it was never drawn.
 */
#include "effects/WobbleBar.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumiroll {
namespace {

struct Frame {
    // pixels is declared before surface, so the vector exists before surface stores its data
    // pointer; the pitch is w × 4 bytes.
    Frame(int32_t w, int32_t h, uint32_t fill) : pixels(size_t(w) * h, fill), surface{w, h, 32, w * 4, pixels.data()} {}
    // Indexing by width is valid only because the pitch equals width × 4.
    uint32_t& at(int32_t x, int32_t y) { return pixels[size_t(y) * surface.width + x]; }
    std::vector<uint32_t> pixels;
    Surface surface;
};

// Fill value that marks pixels draw left untouched.
constexpr uint32_t sentinel = 0x5A5A5A;

uint32_t gradientPixel(const WobbleBar& bar, int32_t row, int32_t column) {
    // The gradient is row-major, with barWidth pixels per table row.
    return bar.gradient[size_t(row) * bar.barWidth + column];
}

// A bar of width 16 whose gradient rows all differ (row i has blue level i + 1).
WobbleBar distinctRowsBar() {
    WobbleBar bar;
    // WobbleRow fields are left, red, green, blue, span; span 0 here means nothing is drawn until
    // a test sets one.
    for (int32_t i = 0; i < 240; ++i) bar.wobbleRows[i] = WobbleRow{0, 200, 100, i + 1, 0};
    bar.barWidth = 16;
    // The gradient is built for the barWidth in force now; widening the bar later stops draw, as
    // DrawsNothingTooNarrowOrWithoutItsGradient shows.
    bar.buildGradient();
    return bar;
}

TEST(WobbleBar, Construction) {
    WobbleBar bar;
    // The defaults are width 35, no gradient, and every row at left 600 with zero colour and span.
    EXPECT_EQ(bar.barWidth, 35);
    EXPECT_EQ(bar.gradient, nullptr);
    for (const WobbleRow& row : bar.wobbleRows) {
        EXPECT_EQ(row.left, 600);
        EXPECT_EQ(row.red | row.green | row.blue | row.span, 0);
    }
}

TEST(WobbleBar, ShowSetUpColoursRowsRoundTheCircle) {
    WobbleBar bar;
    // Set-up narrows the bar to 16 and builds the gradient.
    setUpWobbleBar(bar);
    EXPECT_EQ(bar.barWidth, 16);
    ASSERT_NE(bar.gradient, nullptr);
    const struct {
        int32_t row, red, green, blue;
    } cases[] = {{0, 128, 256, 0}, {30, 218, 218, 30}, {90, 218, 37, 90}, {239, 124, 255, 239}, {240, 0, 0, 0}};
    for (const auto& c : cases) {
        const WobbleRow& row = bar.wobbleRows[c.row];
        EXPECT_EQ(row.red, c.red) << c.row;
        EXPECT_EQ(row.green, c.green) << c.row;
        EXPECT_EQ(row.blue, c.blue) << c.row;
        EXPECT_EQ(row.span, 0);
    }
    // Green 256 sets red's lowest bit: 128 << 16 | 256 << 8 in the middle of gradient row 0.
    EXPECT_EQ(gradientPixel(bar, 0, 8), 0x810000u);
    // Gradient row 240 is entirely black.
    for (int32_t k = 0; k < 16; ++k) EXPECT_EQ(gradientPixel(bar, 240, k), 0u);
}

TEST(WobbleBar, GradientRowShading) {
    // At width 16 the level peaks at column 8. On the rising side each channel is scaled by column
    // / 8 with the fraction dropped: blue 255 at column 3 gives 95, and in the (16, 8, 4) case
    // column 1 is (2, 1, 0).
    const std::vector<uint32_t> ramp16{0, 31, 63, 95, 127, 159, 191, 223, 255, 224, 192, 160, 128, 96, 64, 32};
    const struct {
        int32_t width;
        WobbleRow colours;
        std::vector<uint32_t> row;
    } cases[] = {
        {16, {0, 0, 0, 255, 0}, ramp16},
        {16, {0, 0, 255, 0, 0}, [&] { std::vector<uint32_t> v; for (uint32_t x : ramp16) v.push_back(x << 8); return v; }()},
        {16, {0, 16, 8, 4, 0}, {0, 0x020100, 0x040201, 0x060301, 0x080402, 0x0A0502, 0x0C0603, 0x0E0703, 0x100804,
                                0x0E0704, 0x0C0603, 0x0A0503, 0x080402, 0x060302, 0x040201, 0x020101}},
        {3, {0, 255, 255, 255, 0}, {0, 0xFFFFFF, 0}},  // half 1: black edges, full middle
        {5, {0, 0, 0, 200, 0}, {0, 100, 200, 100, 0}},  // odd: the falling side is the longer one
    };
    for (const auto& c : cases) {
        WobbleBar bar;
        // Only row 5 is given colours and checked.
        bar.wobbleRows[5] = c.colours;
        bar.barWidth = c.width;
        bar.buildGradient();
        for (int32_t k = 0; k < c.width; ++k) EXPECT_EQ(gradientPixel(bar, 5, k), c.row[k]) << c.width << " column " << k;
    }
}

TEST(WobbleBar, SpanZeroLeavesTheTargetAlone) {
    WobbleBar bar = distinctRowsBar();
    // With span 0, a built gradient and a position still draw nothing.
    for (int32_t i = 0; i < 240; ++i) bar.wobbleRows[i].left = 100;
    Frame frame(320, 240, sentinel);
    bar.draw(frame.surface);
    EXPECT_EQ(frame.pixels, std::vector<uint32_t>(320 * 240, sentinel));
}

TEST(WobbleBar, EachFrameRowShowsTheNextGradientRow) {
    WobbleBar bar = distinctRowsBar();
    for (int32_t i = 0; i < 240; ++i) bar.wobbleRows[i].left = 100, bar.wobbleRows[i].span = 1;
    Frame frame(320, 240, sentinel);
    bar.draw(frame.surface);
    for (int32_t y = 0; y < 240; ++y) {
        // Columns 99 and 116 lie just outside the 16 columns starting at 100.
        EXPECT_EQ(frame.at(99, y), sentinel);
        EXPECT_EQ(frame.at(116, y), sentinel);
        for (int32_t k = 0; k < 16; ++k) {
            // Row 239 gets gradient row 240: black.
            const uint32_t expected = y == 239 ? 0 : gradientPixel(bar, y + 1, k);
            ASSERT_EQ(frame.at(100 + k, y), expected) << y << ' ' << k;
        }
    }
    EXPECT_EQ(frame.at(108, 0), 0xC864u << 8 | 2);  // gradient row 1: (200, 100, 2) at full level
}

TEST(WobbleBar, SpansStopAtTheBottom) {
    // A table row r with span s paints frame rows r through r + s − 1, cut at the target's last
    // row. Row 237 with span 5 stops at 239, and on a 10-row target row 4 stops at 9.
    const struct {
        int32_t height, row, span;
        int32_t firstPainted, lastPainted;
    } cases[] = {
        {240, 237, 5, 237, 239},  // reduced to 3 rows
        {240, 237, 3, 237, 239},
        {240, 237, 2, 237, 238},
        {240, 0, 240, 0, 239},
        {240, 0, 1000, 0, 239},
        {10, 4, 240, 4, 9},       // a shorter target
        {240, 239, 1, 239, 239},
    };
    for (const auto& c : cases) {
        WobbleBar bar = distinctRowsBar();
        bar.wobbleRows[c.row].left = 40;
        bar.wobbleRows[c.row].span = c.span;
        Frame frame(320, c.height, sentinel);
        bar.draw(frame.surface);
        for (int32_t y = 0; y < c.height; ++y) {
            const bool painted = y >= c.firstPainted && y <= c.lastPainted;
            // Column 45 is gradient column 5, since left is 40.
            EXPECT_EQ(frame.at(45, y), painted ? gradientPixel(bar, y + 1, 5) : sentinel) << c.row << ' ' << c.span << " row " << y;
        }
    }
}

TEST(WobbleBar, LaterTableRowsPaintOverEarlierOnes) {
    WobbleBar bar = distinctRowsBar();
    bar.wobbleRows[0].left = 100;
    bar.wobbleRows[0].span = 3;
    // Table row 1 starts 4 columns right of row 0, so frame column 110 is its gradient column 6.
    bar.wobbleRows[1].left = 104;
    bar.wobbleRows[1].span = 2;
    Frame frame(320, 240, sentinel);
    bar.draw(frame.surface);
    // Row 0 only from table row 0; rows 1 and 2 from both, table row 1 last.
    EXPECT_EQ(frame.at(110, 0), gradientPixel(bar, 1, 10));
    for (int32_t y : {1, 2}) {
        EXPECT_EQ(frame.at(100, y), gradientPixel(bar, y + 1, 0));
        EXPECT_EQ(frame.at(110, y), gradientPixel(bar, y + 1, 6));  // not column 10
        EXPECT_EQ(frame.at(119, y), gradientPixel(bar, y + 1, 15));
    }
    EXPECT_EQ(frame.at(100, 3), sentinel);
}

TEST(WobbleBar, DrawsNothingTooNarrowOrWithoutItsGradient) {
    const struct {
        int32_t width;
        bool build;
        int32_t widthAfterBuild;  // 0: unchanged
        bool draws;
    } cases[] = {
        {2, true, 0, false}, {1, true, 0, false}, {0, true, 0, false}, {-3, true, 0, false},
        {3, true, 0, true},  {16, false, 0, false},  // never built
        {16, true, 35, false},  // widened after building: the gradient no longer fits
    };
    for (const auto& c : cases) {
        WobbleBar bar;
        for (int32_t i = 0; i < 240; ++i) bar.wobbleRows[i] = WobbleRow{50, 255, 255, 255, 1};
        bar.barWidth = c.width;
        if (c.build) bar.buildGradient();
        if (c.widthAfterBuild != 0) bar.barWidth = c.widthAfterBuild;
        Frame frame(320, 240, sentinel);
        bar.draw(frame.surface);
        // Compared as a whole frame, so a single drawn pixel counts.
        EXPECT_EQ(frame.pixels != std::vector<uint32_t>(320 * 240, sentinel), c.draws) << c.width;
        if (c.draws) {
            // Width 3 gives black, full colour, black at columns 50 to 52.
            EXPECT_EQ(frame.at(50, 10), 0u);
            EXPECT_EQ(frame.at(51, 10), 0xFFFFFFu);
            EXPECT_EQ(frame.at(52, 10), 0u);
        }
    }
}

TEST(WobbleBar, PositionsOutsideTheRowAreCutOff) {
    // The show keeps the bar inside the frame; a stray position must not spill into other rows.
    WobbleBar bar = distinctRowsBar();
    bar.wobbleRows[5] = WobbleRow{-4, 0, 0, 0, 1};
    bar.wobbleRows[6] = WobbleRow{312, 0, 0, 0, 1};
    bar.wobbleRows[7] = WobbleRow{-100, 0, 0, 0, 1};
    bar.wobbleRows[8] = WobbleRow{INT32_MAX, 0, 0, 0, 1};
    Frame frame(320, 240, sentinel);
    bar.draw(frame.surface);
    // Left −4 hides gradient columns 0 to 3, so frame columns 0 to 11 show columns 4 to 15.
    for (int32_t x = 0; x < 12; ++x) EXPECT_EQ(frame.at(x, 5), gradientPixel(bar, 6, x + 4));
    EXPECT_EQ(frame.at(12, 5), sentinel);
    // Left 312 keeps only the first 8 gradient columns.
    for (int32_t x = 312; x < 320; ++x) EXPECT_EQ(frame.at(x, 6), gradientPixel(bar, 7, x - 312));
    EXPECT_EQ(frame.at(311, 6), sentinel);
    EXPECT_EQ(frame.at(0, 7), sentinel);
    // Lefts −100 and INT32_MAX draw nothing, and no clipped pixels wrap into neighbouring rows.
    for (int32_t y : {4, 7, 8, 9}) EXPECT_EQ(frame.at(0, y), sentinel) << y;
    EXPECT_EQ(frame.at(319, 4), sentinel);
}

TEST(WobbleBar, RowsBeyondTheGradientAreLeftAlone) {
    WobbleBar bar = distinctRowsBar();
    // Every table row spans 240 rows over a 300-row frame.
    for (int32_t i = 0; i < 240; ++i) bar.wobbleRows[i].left = 10, bar.wobbleRows[i].span = 240;
    Frame frame(320, 300, sentinel);
    bar.draw(frame.surface);
    EXPECT_EQ(frame.at(18, 238), gradientPixel(bar, 239, 8));
    // Frame rows from 240 on are never painted, although the spans reach them.
    for (int32_t y = 240; y < 300; ++y) EXPECT_EQ(frame.at(18, y), sentinel) << y;
}

}  // namespace
}  // namespace lumiroll
