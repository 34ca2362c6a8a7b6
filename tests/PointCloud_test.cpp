/*
 * Pins down the point-cloud effect with exact numbers. It covers the two double-to-int32
 * truncations, construction from the shared rand sequence, the angle tables, projection to screen
 * coordinates and brightness, keyed and shaded pixel drawing, and star motion along z. Frame gives
 * each test its own 32-bit target, whose Surface record points into a vector, and plainSprite
 * supplies the sprite each cloud is built with. Many projection cases are chosen so that one float
 * rounding or one edge decides the expected value.
 */
#include "effects/PointCloud.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "effects/Random.h"
#include "effects/Truncate.h"

namespace lumiroll {
namespace {

// Also the coordinate a point gets when it cannot be projected, as in the D = 0 cases below.
constexpr int32_t intMin = std::numeric_limits<int32_t>::min();

// Both truncate toward zero: 1.9 gives 1 and -1.9 gives -1. Outside the int32 range the first
// returns intMin for everything, while the second clamps to the nearer end. For NaN they give
// intMin and 0 respectively.
TEST(Truncate, TowardZeroAndOutsideTheRangeEitherIndefiniteOrSaturated) {
    const double inf = std::numeric_limits<double>::infinity();
    constexpr int32_t intMax = std::numeric_limits<int32_t>::max();
    const struct {
        double value;
        int32_t orMin, saturating;
    } cases[] = {
        {1.9, 1, 1},
        {-1.9, -1, -1},
        {-0.5, 0, 0},
        {2147483647.9, intMax, intMax},
        {-2147483648.9, intMin, intMin},
        {2147483648.0, intMin, intMax},
        {-2147483649.0, intMin, intMin},
        {1e300, intMin, intMax},
        {inf, intMin, intMax},
        {-inf, intMin, intMin},
        {std::nan(""), intMin, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(truncToInt32OrMin(c.value), c.orMin) << c.value;
        EXPECT_EQ(truncToInt32Saturating(c.value), c.saturating) << c.value;
    }
}

// A frame the test owns; the Surface record only points at it.
struct Frame {
    // The Surface is built from w, h, 32, a pitch of w * 4 and the vector's data, so a copy of a
    // Frame would still point at the original's vector.
    Frame(int32_t w, int32_t h, uint32_t fill = 0) : pixels(size_t(w) * h, fill), surface{w, h, 32, w * 4, pixels.data()} {}
    // Row-major, with the row stride in pixels equal to the width.
    uint32_t& at(int32_t x, int32_t y) { return pixels[size_t(y) * surface.width + x]; }
    std::vector<uint32_t> pixels;
    Surface surface;
};

// A 16 by 16 sprite filled with 0xFF0000, handed to every cloud's constructor.
Surface* plainSprite() {
    uint32_t* pixels = allocatePixels(256);
    for (int i = 0; i < 256; ++i) pixels[i] = 0xFF0000;
    return newSurface(16, 16, 32, pixels);
}

TEST(PointCloud, ConstructionDrawsXYZFromTheSharedSequence) {
    srand(8);  // first values 64, 28170, 311, 31103, 25835, ...
    PointCloud cloud(2, plainSprite());
    // Reseeding replays what the constructor drew: x, y and z of point 0, then of point 1, each as
    // rand() % 300 - 150.
    srand(8);
    std::vector<float> expected;
    for (int i = 0; i < 6; ++i) expected.push_back(float(rand() % 300 - 150));
    EXPECT_EQ(expected[0], -86.0f);  // 64 % 300 - 150
    ASSERT_EQ(cloud.count, 2);
    for (int i = 0; i < 2; ++i) {
        const CloudPoint& p = cloud.points[i];
        EXPECT_EQ(p.x, expected[3 * i]);
        EXPECT_EQ(p.y, expected[3 * i + 1]);
        EXPECT_EQ(p.z, expected[3 * i + 2]);
        EXPECT_EQ(p.colour, 0xFFFFFFu);
        EXPECT_EQ(p.visible, 1);
        EXPECT_EQ(p.screenX | p.screenY | p.brightness, 0);
    }
    EXPECT_EQ(cloud.extentX, 1);
    EXPECT_EQ(cloud.extentY, 1);
    EXPECT_EQ(cloud.offsetX | cloud.offsetY | cloud.angleX | cloud.angleY | cloud.angleZ, 0);
}

TEST(PointCloud, TablesUseTheShowsPi) {
    PointCloud cloud(0, plainSprite());
    EXPECT_EQ(cloud.sines[0], 0.0f);
    EXPECT_EQ(cloud.cosines[0], 1.0f);
    // 64 steps of 2 x 3.141592 / 256 fall just short of a quarter turn.
    EXPECT_EQ(cloud.sines[64], 1.0f);
    EXPECT_EQ(cloud.cosines[64], float(std::cos(1.570796)));
    EXPECT_GT(cloud.cosines[64], 3e-7f);
    // Entry n is sin(n x 0.0245436875), that step being 2 x 3.141592 / 256, rounded to float.
    EXPECT_EQ(cloud.sines[200], float(std::sin(200 * 0.0245436875)));
}

TEST(PointCloud, SettersKeepToTheirRanges) {
    PointCloud cloud(3, plainSprite());
    // Angles wrap into 0..255: 261 becomes 5 and -1 becomes 255.
    cloud.setAngles(256 + 5, -1, 0);
    EXPECT_EQ(cloud.angleX, 5);
    EXPECT_EQ(cloud.angleY, 255);
    EXPECT_EQ(cloud.angleZ, 0);

    cloud.setPosition(2, 1.5f, 2.5f, 3.5f);
    cloud.setColour(2, 0x123456);
    EXPECT_EQ(cloud.points[2].x, 1.5f);
    EXPECT_EQ(cloud.points[2].y, 2.5f);
    EXPECT_EQ(cloud.points[2].z, 3.5f);
    EXPECT_EQ(cloud.points[2].colour, 0x123456u);
    const std::vector<CloudPoint> before(cloud.points.get(), cloud.points.get() + 3);
    for (int32_t index : {3, 4, -1}) {  // count and beyond, and a negative index
        cloud.setPosition(index, 9, 9, 9);
        cloud.setColour(index, 0xABCDEF);
    }
    // Out-of-range indices are ignored, so all three points keep their position and colour.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cloud.points[i].x, before[i].x);
        EXPECT_EQ(cloud.points[i].colour, before[i].colour);
    }
}

struct ProjectionCase {
    int32_t ax, ay, az;
    float x, y, z;
    int32_t offsetX, offsetY;
    int32_t screenX, screenY, brightness;
};

TEST(PointCloud, ProjectionExamples) {
    // Columns start from a centre of (320 - 1) / 2 = 159.5 and rows from 119.5, truncated toward
    // zero: x 10 gives 169.5, so 169, and y 20 gives 139. Offsets are added after truncation. With
    // D = 0 both coordinates are intMin, and the offsets add with 32-bit wrap: intMin - 320
    // becomes 2147483328.
    const ProjectionCase cases[] = {
        {0, 0, 0, 10, 20, 0, 0, 0, 169, 139, 105},          // identity
        {0, 0, 0, 1, 0, 150.5f, 0, 0, -140, 119, 255},      // behind the eye: through the centre
        {0, 0, 0, 0, 0, -150, 0, 0, 159, 119, 0},           // 300 units away: black
        {0, 0, 0, 0, 0, 0, 0, 0, 159, 119, 105},
        {0, 0, 0, 10, 20, 0, 320, -240, 489, -101, 105},    // offsets are added after truncation
        {0, 0, 0, 0, 0, 150, 0, 0, intMin, intMin, 255},    // in the eye's plane: D = 0
        {0, 0, 0, 5, 5, 150, 7, 7, intMin + 7, intMin + 7, 255},
        {0, 0, 0, 0, 0, 150, -320, 0, 2147483328, intMin, 255},  // wraps, still off screen
        {0, 64, 0, 10, 0, 0, 0, 0, 159, 119, 115},          // a quarter turn about y: x becomes depth
        // Rounding of the intermediates to float, each case decided by one of them:
        {117, 228, 60, -17, 8, 121, 0, 0, 168, 176, 22},    // all-double arithmetic gives row 175
        {100, 50, 135, 137, -36, -31, 0, 0, 121, 140, 0},    // all-double gives column 122
        {4, 214, 170, -48, -81, -10, 0, 0, 272, 141, 140},   // D kept in double gives 271
        {20, 20, 192, 78, 1, 29, 0, 0, 158, 216, 134},       // brightness from the double Z3: 135
        {99, 133, 151, -60.75f, -39.5f, 71.25f, 0, 0, 121, 23, 107},  // Y2 in double: 108
        {243, 77, 107, -90.4727554321289f, 109.5931625366211f, 75.2351303100586f, 0, 0, 208, 99, 0},  // Z1: row 100
    };
    Frame frame(320, 240);
    for (const auto& c : cases) {
        // A fresh one-point cloud per case, so angles and offsets do not carry over.
        PointCloud cloud(1, plainSprite());
        cloud.setAngles(c.ax, c.ay, c.az);
        cloud.setPosition(0, c.x, c.y, c.z);
        cloud.offsetX = c.offsetX;
        cloud.offsetY = c.offsetY;
        // Across the rows, brightness rises one step per unit of depth: 105 at z 0, 115 when the
        // quarter turn makes x 10 the depth, 0 at -150 and 255 at 150 and beyond.
        cloud.project(frame.surface);
        const CloudPoint& p = cloud.points[0];
        EXPECT_EQ(p.screenX, c.screenX) << c.ax << ' ' << c.ay << ' ' << c.az << " (" << c.x << ", " << c.y << ", " << c.z << ")";
        EXPECT_EQ(p.screenY, c.screenY) << c.ax << ' ' << c.ay << ' ' << c.az << " (" << c.x << ", " << c.y << ", " << c.z << ")";
        EXPECT_EQ(p.brightness, c.brightness) << c.ax << ' ' << c.ay << ' ' << c.az << " (" << c.x << ", " << c.y << ", " << c.z << ")";
    }
}

TEST(PointCloud, ProjectionCentresOnTheTarget) {
    PointCloud cloud(1, plainSprite());
    cloud.setPosition(0, 0, 0, 0);
    Frame small(16, 9);
    cloud.project(small.surface);
    EXPECT_EQ(cloud.points[0].screenX, 7);  // (16 - 1) / 2 = 7.5
    EXPECT_EQ(cloud.points[0].screenY, 4);
}

TEST(PointCloud, InvisiblePointsKeepTheirScreenFields) {
    PointCloud cloud(1, plainSprite());
    cloud.setPosition(0, 10, 20, 0);
    CloudPoint& p = cloud.points[0];
    p.visible = 0;
    p.screenX = 7;
    p.screenY = 8;
    p.brightness = 9;
    Frame frame(320, 240);
    // drawPixels neither recomputes nor draws a point whose visible flag is 0.
    cloud.drawPixels(frame.surface, 0);
    EXPECT_EQ(p.screenX, 7);
    EXPECT_EQ(p.screenY, 8);
    EXPECT_EQ(p.brightness, 9);
    EXPECT_EQ(frame.pixels, std::vector<uint32_t>(320 * 240, 0));
}

struct PixelCase {
    float x, y, z;
    uint32_t colour;
    uint32_t under;  // what the target holds where the point lands
    uint32_t key;
    int32_t column, row;  // where the point projects
    uint32_t expected;    // the target pixel there afterwards
};

TEST(PointCloud, DrawPixelsShadesAndKeys) {
    // Each drawn component is colour times brightness / 255, truncated: at brightness 105, 0x80
    // gives 52 (0x34), 0xFF gives 105 (0x69) and 0x40 gives 26 (0x1A). A pixel is written only
    // where the target equals the key in all 32 bits. Column 0 is skipped, while row 0 and the
    // last row and column are drawn.
    const PixelCase cases[] = {
        {10, 20, 0, 0xFFFFFF, 0, 0, 169, 139, 0x696969},           // brightness 105
        {10, 20, 0, 0x80FF40, 0, 0, 169, 139, 0x34691A},           // each component x 105 / 255
        {0, 0, -150, 0xFFFFFF, 7, 7, 159, 119, 0},                 // brightness 0 writes black
        {10, 20, 0, 0xFFFFFF, 0x01000000, 0, 169, 139, 0x01000000},  // top byte differs: blocked
        {10, 20, 0, 0xFFFFFF, 0x00123456, 0x00123456, 169, 139, 0x696969},
        {-159, 5, 0, 0xFFFFFF, 0, 0, 0, 124, 0},                   // column 0 never drawn
        {-158, 5, 0, 0xFFFFFF, 0, 0, 1, 124, 0x696969},
        {159.6f, 5, 0, 0xFFFFFF, 0, 0, 319, 124, 0x696969},        // last column
        {5, -119, 0, 0xFFFFFF, 0, 0, 164, 0, 0x696969},            // row 0 is drawn
        {5, 120.4f, 0, 0xFFFFFF, 0, 0, 164, 239, 0x696969},        // last row
    };
    for (const auto& c : cases) {
        PointCloud cloud(1, plainSprite());
        cloud.setPosition(0, c.x, c.y, c.z);
        cloud.setColour(0, c.colour);
        // The target is filled with the key, so the final check catches any write away from the
        // point.
        Frame frame(320, 240, c.key);
        frame.at(c.column, c.row) = c.under;
        cloud.drawPixels(frame.surface, c.key);
        EXPECT_EQ(cloud.points[0].screenX, c.column) << c.x << ", " << c.y;
        EXPECT_EQ(cloud.points[0].screenY, c.row) << c.x << ", " << c.y;
        EXPECT_EQ(frame.at(c.column, c.row), c.expected) << c.x << ", " << c.y;
        // With the key restored there, the frame must hold the key everywhere.
        frame.at(c.column, c.row) = c.key;
        EXPECT_EQ(frame.pixels, std::vector<uint32_t>(320 * 240, c.key)) << "wrote elsewhere: " << c.x << ", " << c.y;
    }
}

TEST(PointCloud, OffScreenAndUnprojectablePointsAreNotDrawn) {
    // In the eye's plane, behind the eye beyond the left edge, beyond each edge, with offsets
    // that push the indefinite column round the 32-bit range.
    const struct {
        float x, y, z;
        int32_t offsetX, offsetY;
    } cases[] = {{0, 0, 150, 0, 0},      {3, 4, 150, -320, 240}, {1, 0, 150.5f, 0, 0},
                 {160.5f, 0, 0, 0, 0},   {0, 120.5f, 0, 0, 0},   {0, -121, 0, 0, 0},
                 {0, 0, 0, 161, 0},      {0, 0, 0, 0, -120}};
    for (const auto& c : cases) {
        PointCloud cloud(1, plainSprite());
        cloud.setPosition(0, c.x, c.y, c.z);
        cloud.offsetX = c.offsetX;
        cloud.offsetY = c.offsetY;
        Frame frame(320, 240);
        // The edges trace as 159.5 + 160.5 = 320 and 119.5 - 121 = -1.5, truncated to -1. An
        // offset of 161 moves the centre to column 320, and -120 moves it to row -1.
        cloud.drawPixels(frame.surface, 0);
        EXPECT_EQ(frame.pixels, std::vector<uint32_t>(320 * 240, 0)) << c.x << ", " << c.y << ", " << c.z;
    }
}

TEST(PointCloud, LaterPointsSeeWhatEarlierOnesWrote) {
    for (auto [firstZ, expected] : {std::pair{-150.0f, 0x696969u},  // brightness 0 leaves it open
                                    {-100.0f, 0x050505u}}) {          // brightness 5 blocks
        PointCloud cloud(2, plainSprite());
        cloud.setPosition(0, 0, 0, firstZ);  // both on the centre pixel
        cloud.setPosition(1, 0, 0, 0);
        Frame frame(320, 240);
        // Point 0 is drawn before point 1 on the same pixel with key 0. A brightness-0 write
        // leaves 0, still the key, so point 1 lands; brightness 5 writes 0x050505 and blocks it.
        cloud.drawPixels(frame.surface, 0);
        EXPECT_EQ(frame.at(159, 119), expected) << firstZ;
    }
}

TEST(Stars, WrapAndClampAlongZ) {
    const struct {
        bool clamped;
        float z, step, expected;
    } cases[] = {
        {false, 148, 3.5f, -148.5f},  // 151.5 - 300
        {false, 146.5f, 3.5f, 150},   // exactly 150 stays
        {false, 148.5f, 3.5f, -148},  // 152: the overshoot is carried over
        {false, -150, 3.5f, -146.5f},
        {false, 150, 3.5f, -146.5f},
        {false, 0.1f, 0.2f, 0.1f + 0.2f},  // float sum
        {true, 149, 3.5f, 150},
        {true, 146.5f, 3.5f, 150},
        {true, 150, 3.5f, 150},
        {true, -150, 3.5f, -146.5f},
    };
    // advanceStars adds the step to z and takes 300 off past 150; advanceStarsClamped holds z at
    // 150 instead. Both move every point, visible or not.
    for (const auto& c : cases) {
        PointCloud stars(2, plainSprite());
        stars.setPosition(1, 0, 0, c.z);
        stars.points[1].visible = 0;  // moves all the same
        stars.setPosition(0, 0, 0, c.z);
        (c.clamped ? advanceStarsClamped : advanceStars)(stars, c.step);
        EXPECT_EQ(stars.points[0].z, c.expected) << c.clamped << ' ' << c.z;
        EXPECT_EQ(stars.points[1].z, c.expected) << c.clamped << ' ' << c.z;
    }
}

TEST(Stars, HeldStarsAreNoLongerDrawn) {
    PointCloud stars(1, plainSprite());
    stars.setPosition(0, 3, 4, 149);
    // 149 + 3.5 is held at 150, the eye's plane where projection fails, so nothing is drawn.
    advanceStarsClamped(stars, 3.5f);
    Frame frame(320, 240);
    stars.drawPixels(frame.surface, 0);
    EXPECT_EQ(frame.pixels, std::vector<uint32_t>(320 * 240, 0));
}

TEST(Stars, PlacingDrawsZYXAndWhitens) {
    // The constructor's draws get their own seed, so only placeStars' draws are compared.
    srand(1234);
    PointCloud stars(3, plainSprite());
    for (int i = 0; i < 3; ++i) stars.setColour(i, 0x102030);
    const uint32_t seed = 77;
    srand(seed);
    // For each star, placeStars draws z, then y, then x, the reverse of the constructor's order,
    // and resets the colour to white.
    placeStars(stars);
    srand(seed);
    for (int i = 0; i < 3; ++i) {
        const float z = float(rand() % 300 - 150);
        const float y = float(rand() % 300 - 150);
        const float x = float(rand() % 300 - 150);
        EXPECT_EQ(stars.points[i].x, x) << i;
        EXPECT_EQ(stars.points[i].y, y) << i;
        EXPECT_EQ(stars.points[i].z, z) << i;
        EXPECT_EQ(stars.points[i].colour, 0xFFFFFFu);
    }
}

}  // namespace
}  // namespace lumiroll
