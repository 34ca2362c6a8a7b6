#include "effects/Lens.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace lumiroll {
namespace {

// The show's lens: depth 30, diameter 240, centre at column 120, row 120 of the square.
const Lens& showLens() {
    static const Lens lens(30, 240);
    return lens;
}

// The offset from the centre of the pixel shown at offset (dx, dy).
std::pair<int32_t, int32_t> shownOffset(const Lens& lens, int32_t dx, int32_t dy) {
    const int32_t r = lens.diameter / 2;
    const int32_t e = lens.displacementTable[(dy + r) * lens.diameter + dx + r];
    return {e % lens.diameter - r, e / lens.diameter - r};
}

TEST(Lens, DisplacementOffsets) {
    struct Case {
        int32_t dx, dy, sx, sy;
    } cases[] = {
        {0, 0, 0, 0},
        {1, 0, 0, 0},  // fourfold enlargement near the centre
        {2, 0, 1, 0},
        {4, 0, 1, 0},
        {10, 0, 3, 0},
        {50, 0, 14, 0},
        {100, 0, 45, 0},
        {116, 0, 113, 0},
        {117, 0, 117, 0},  // outside the rim
        {-10, 0, -2, 0},  // -2.5 + 0.5 truncates toward zero
        {-116, 0, -112, 0},
        {0, 10, 0, 3},
        {0, -116, 0, -112},
        {60, 60, 21, 21},
        {82, 82, 80, 80},  // 13448 < 13500: just inside
        {83, 82, 83, 82},  // 13613: outside
        {-120, -120, -120, -120},
        {119, -120, 119, -120},
        {-120, 119, -120, 119},
        {119, 119, 119, 119},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shownOffset(showLens(), c.dx, c.dy), std::pair(c.sx, c.sy)) << c.dx << "," << c.dy;
    }
}

TEST(Lens, OnAndOutsideTheRimPixelsStayAndEveryEntryIsInTheSquare) {
    const Lens& lens = showLens();
    int moved = 0, outOfSquare = 0;
    for (int32_t dy = -120; dy < 120; ++dy) {
        for (int32_t dx = -120; dx < 120; ++dx) {
            const int32_t e = lens.displacementTable[(dy + 120) * 240 + dx + 120];
            outOfSquare += e < 0 || e >= 240 * 240;
            if (dx * dx + dy * dy >= 13500) moved += shownOffset(lens, dx, dy) != std::pair(dx, dy);
        }
    }
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(outOfSquare, 0);
}

// A surface on the heap with no slack (ASan sees any stray access), every pixel distinct.
struct Picture {
    int32_t width, height;
    std::unique_ptr<uint32_t[]> pixels;
    Surface surface;
    Picture(int32_t width, int32_t height)
        : width(width), height(height),
          pixels(std::make_unique<uint32_t[]>(static_cast<size_t>(width) * height)),
          surface{width, height, 32, width * 4, pixels.get()} {
        for (int32_t i = 0; i < width * height; ++i) pixels[i] = 0x100000u + static_cast<uint32_t>(i);
    }
    std::vector<uint32_t> contents() const { return {pixels.get(), pixels.get() + width * height}; }
};

// What apply(x, y) must leave: inside the square a pixel shows the original pixel its entry
// points at, or stays when that pixel is off the surface; everything else stays.
std::vector<uint32_t> expectedAfterApply(const Lens& lens, const std::vector<uint32_t>& before,
                                         int32_t width, int32_t height, int64_t x, int64_t y) {
    std::vector<uint32_t> after = before;
    const int64_t d = lens.diameter;
    auto onSurface = [&](int64_t i, int64_t j) {
        return x + j >= 0 && x + j < width && y + i >= 0 && y + i < height;
    };
    for (int64_t i = 0; i < d; ++i) {
        for (int64_t j = 0; j < d; ++j) {
            if (!onSurface(i, j)) continue;
            const int64_t e = lens.displacementTable[i * d + j];
            if (onSurface(e / d, e % d))
                after[(y + i) * width + x + j] = before[(y + e / d) * width + x + e % d];
        }
    }
    return after;
}

TEST(Lens, AppliedAtTheShowPositionReadsThePictureAsItWas) {
    Lens lens(30, 240);
    Picture picture(320, 240);
    const std::vector<uint32_t> before = picture.contents();
    lens.apply(picture.surface, 40, 0);
    const std::vector<uint32_t> after = picture.contents();
    EXPECT_EQ(after, expectedAfterApply(lens, before, 320, 240, 40, 0));

    int changedOutside = 0;
    for (int32_t y = 0; y < 240; ++y)
        for (int32_t x = 0; x < 320; ++x)
            if (x < 40 || x >= 280) changedOutside += after[y * 320 + x] != before[y * 320 + x];
    EXPECT_EQ(changedOutside, 0);
    // The centre stays, its neighbour 10 to the right shows the pixel 3 to the right.
    EXPECT_EQ(after[120 * 320 + 160], before[120 * 320 + 160]);
    EXPECT_EQ(after[120 * 320 + 170], before[120 * 320 + 163]);
}

// One lens for every position, so each call also shows that nothing from an earlier call
// leaks into the next.
TEST(Lens, SquareCrossingTheSurfaceEdgeTouchesOnlyTheSurface) {
    Lens lens(30, 240);
    const std::pair<int32_t, int32_t> positions[] = {
        {-120, -120}, {30, -60}, {-200, 10}, {100, 50}, {-239, -239}, {149, 99},
        {-130, -20}, {40, 0}, {-240, 0}, {150, 0}, {0, 100}, {INT32_MIN, INT32_MAX},
        {INT32_MAX, INT32_MIN}, {-120, -120}};
    for (auto [x, y] : positions) {
        Picture picture(150, 100);
        const std::vector<uint32_t> before = picture.contents();
        lens.apply(picture.surface, x, y);
        EXPECT_EQ(picture.contents(), expectedAfterApply(lens, before, 150, 100, x, y)) << x << "," << y;
    }
}

TEST(Lens, DegenerateLensesAreDefined) {
    // Depth reaching the radius leaves no pixel inside the rim.
    for (auto [depth, diameter] : {std::pair{60, 120}, {200, 120}, {-60, 120}}) {
        const Lens lens(depth, diameter);
        int moved = 0;
        for (int32_t i = 0; i < diameter * diameter; ++i) moved += lens.displacementTable[i] != i;
        EXPECT_EQ(moved, 0) << depth << "," << diameter;
    }
    // Depth 0 pulls the whole inside onto the centre pixel (4, 4) of a 9-pixel square.
    const Lens flat(0, 9);
    EXPECT_EQ(flat.displacementTable[3 * 9 + 3], 4 * 9 + 4);
    EXPECT_EQ(flat.displacementTable[0], 0);
    // Diameters whose positions would not fit 32 bits give an empty lens.
    for (int32_t diameter : {-1, 46341, INT32_MAX}) {
        Lens empty(30, diameter);
        EXPECT_EQ(empty.diameter, 0);
        Picture picture(8, 8);
        const std::vector<uint32_t> before = picture.contents();
        empty.apply(picture.surface, 0, 0);
        EXPECT_EQ(picture.contents(), before);
    }
}

}  // namespace
}  // namespace lumiroll
