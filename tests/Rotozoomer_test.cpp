#include "effects/Rotozoomer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace lumiroll {
namespace {

constexpr int32_t kSourcePixels = 76800;

// A 320x240 source on the heap, exactly 76,800 pixels (so a stray read trips ASan), each
// holding its own index.
struct IndexedSource {
    std::unique_ptr<uint32_t[]> pixels = std::make_unique<uint32_t[]>(kSourcePixels);
    Surface surface{320, 240, 32, 1280, pixels.get()};
    IndexedSource() {
        for (int32_t i = 0; i < kSourcePixels; ++i) pixels[i] = static_cast<uint32_t>(i);
    }
};

struct Frame {
    std::vector<uint32_t> pixels;
    Surface surface;
    Frame(int32_t width, int32_t height)
        : pixels(static_cast<size_t>(width) * height, 0xDEADBEEF),
          surface{width, height, 32, width * 4, pixels.data()} {}
    uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * surface.width + x]; }
};

TEST(Rotozoomer, StepsTruncateTowardZeroAndSaturate) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        int32_t angle;
        float scale;
        int32_t sA, cA;
    } cases[] = {
        {0, 1.0f, 0, 65535},
        {360, 1.0f, 65534, 0},  // 3.141592 / 2 falls just short of a quarter turn
        {0, -1.0f, 0, -65535},
        {0, 0.0f, 0, 0},
        {0, 0.5f, 0, 32767},
        {0, -0.5f, 0, -32767},
        {0, 1e6f, 0, INT32_MAX},
        {0, -1e6f, 0, INT32_MIN},
        {360, inf, INT32_MAX, INT32_MAX},
        {0, nan, 0, 0},
    };
    for (const Case& c : cases) {
        const RotozoomSteps s = Rotozoomer::steps(c.angle, c.scale);
        EXPECT_EQ(s.sA, c.sA) << c.angle << " " << c.scale;
        EXPECT_EQ(s.cA, c.cA) << c.angle << " " << c.scale;
    }
}

TEST(Rotozoomer, PixelMapping) {
    struct Case {
        int32_t angle;
        float scale;
        int32_t x, y;
        uint32_t sourceIndex;
    } cases[] = {
        {0, 1.0f, 0, 0, 319},
        {0, 1.0f, 1, 0, 320},  // a column past 319 runs on into the next source row
        {0, 1.0f, 0, 1, 639},
        {0, 0.0f, 0, 0, 38560},
        {0, 0.0f, 319, 239, 38560},
        {0, 0.0f, 123, 45, 38560},
        {0, -1.0f, 0, 0, 76480},  // both axes run backwards
        {0, -1.0f, 1, 0, 76479},
        {0, -1.0f, 0, 1, 76160},
        {0, 2.0f, 0, 0, 37921},  // index -37921, mirrored through 0
        {0, 2.0f, 1, 0, 37919},  // index -37919
        {0, 2.0f, 319, 239, 38557},  // index 115357 wraps
        {360, 1.0f, 0, 0, 76480},
        {360, 1.0f, 1, 0, 0},  // index 76800 wraps to 0
        {360, 1.0f, 0, 1, 76479},
    };
    IndexedSource source;
    for (const Case& c : cases) {
        Frame frame(320, 240);
        Rotozoomer::draw(source.surface, frame.surface, c.angle, c.scale);
        EXPECT_EQ(frame.at(c.x, c.y), c.sourceIndex)
            << "angle " << c.angle << " scale " << c.scale << " at " << c.x << "," << c.y;
    }
}

TEST(Rotozoomer, SourceStrideIsTheDestinationWidth) {
    // Scale 0 looks at column W / 2 of row H / 2, rows W pixels apart: 7 * 2 + 3.
    IndexedSource source;
    Frame frame(7, 5);
    Rotozoomer::draw(source.surface, frame.surface, 100, 0.0f);
    EXPECT_EQ(frame.pixels, std::vector<uint32_t>(35, 17));
}

// Source index of destination pixel (x, y) by the closed form u = uRow + x cA - y sA,
// v = vRow + x sA + y cA, o = W (v >> 16) + (u >> 16), each taken modulo 2^32 as the 32-bit
// walk wraps, then |o| mod 76800.
uint32_t closedFormIndex(RotozoomSteps s, int32_t width, int32_t height, int64_t x, int64_t y) {
    const auto wrap = [](int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); };
    const int64_t uRow = wrap((int64_t{s.cA} - s.sA + 65536) * (width / 2));
    const int64_t vRow = wrap((int64_t{s.sA} - s.cA + 65536) * (height / 2));
    const int32_t u = wrap(uRow + x * s.cA - y * s.sA);
    const int32_t v = wrap(vRow + x * s.sA + y * s.cA);
    const int32_t o = wrap(int64_t{width} * (v >> 16) + (u >> 16));
    return static_cast<uint32_t>(std::llabs(o) % kSourcePixels);
}

// How many pixels of the frame differ from the closed form (an unwritten pixel keeps 0xDEADBEEF,
// which no index equals).
int mismatches(const Frame& frame, int32_t angle, float scale) {
    const RotozoomSteps s = Rotozoomer::steps(angle, scale);
    const int32_t width = frame.surface.width, height = frame.surface.height;
    int count = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            count += frame.at(x, y) != closedFormIndex(s, width, height, x, y);
    return count;
}

// Every pixel of the incremental walk against the closed form over the show's scales, where
// nothing wraps: u and v are linear in x and y, so the corners bound them.
TEST(Rotozoomer, WholeFrameMatchesClosedForm) {
    const std::pair<int32_t, float> settings[] = {
        {0, 1.0f}, {360, 1.0f}, {123, 6.0f}, {-700, -4.0f}, {1000, 0.37f}, {5000, 5.9f},
        {1439, -3.25f}, {720, 1.0f}, {-1, 0.001f}};
    IndexedSource source;
    for (auto [angle, scale] : settings) {
        Frame frame(320, 240);
        Rotozoomer::draw(source.surface, frame.surface, angle, scale);
        EXPECT_EQ(mismatches(frame, angle, scale), 0) << "angle " << angle << " scale " << scale;
        const RotozoomSteps s = Rotozoomer::steps(angle, scale);
        const int64_t uRow = (int64_t{s.cA} - s.sA + 65536) * 160;
        const int64_t vRow = (int64_t{s.sA} - s.cA + 65536) * 120;
        for (int64_t x : {0, 319}) {
            for (int64_t y : {0, 239}) {
                EXPECT_LT(std::llabs(uRow + x * s.cA - y * s.sA), int64_t{1} << 31) << angle << " " << scale;
                EXPECT_LT(std::llabs(vRow + x * s.sA + y * s.cA), int64_t{1} << 31) << angle << " " << scale;
            }
        }
    }
}

// Far outside the show's range the 16.16 values wrap as 32-bit arithmetic does, and the frame is
// still exactly the closed form taken modulo 2^32 (the sanitizer build checks for overflow and
// stray reads).
TEST(Rotozoomer, ExtremeSettingsWrapAsThirtyTwoBitArithmetic) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float scales[] = {40000.0f, -40000.0f, 1e9f, -1e9f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(), inf, -inf, nan, 1e-30f, 6.0f};
    const int32_t angles[] = {INT32_MIN, INT32_MAX, 0, 180, 360, 777};
    const std::pair<int32_t, int32_t> sizes[] = {{320, 240}, {1, 1}, {70000, 2}, {3, 40000}};
    IndexedSource source;
    for (auto [width, height] : sizes) {
        for (float scale : scales) {
            for (int32_t angle : angles) {
                Frame frame(width, height);
                Rotozoomer::draw(source.surface, frame.surface, angle, scale);
                ASSERT_EQ(mismatches(frame, angle, scale), 0)
                    << width << "x" << height << " angle " << angle << " scale " << scale;
            }
        }
    }
}

// No pixel to draw: the block behind the destination keeps what it held.
TEST(Rotozoomer, EmptyDestinationIsLeftAlone) {
    IndexedSource source;
    const std::vector<uint32_t> untouched(64, 0xDEADBEEF);
    for (auto [width, height] : {std::pair{0, 240}, {320, 0}, {-320, -240}, {-1, 8}, {8, -1}}) {
        std::vector<uint32_t> block = untouched;
        Surface empty{width, height, 32, width * 4, block.data()};
        Rotozoomer::draw(source.surface, empty, 0, 1.0f);
        EXPECT_EQ(block, untouched) << width << "x" << height;
    }
}

}  // namespace
}  // namespace lumiroll
