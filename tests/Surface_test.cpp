/*
 * Tests the surface helpers: the pitch derived from width and bits per pixel, the pairwise fill
 * and copy of 32-bit pixels, and keyed blits that clip against both surfaces. Each test builds its
 * own pixel vectors, so nothing is shared between them.
 */
#include "image/Surface.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumiroll {
namespace {

TEST(Surface, PitchFollowsBitsPerPixel) {
    // Pitch is width times bytes per pixel, with 15 bits taking two bytes: 320 × 4 = 1280, 320 × 3
    // = 960, 320 × 2 = 640 for both 16 and 15, and 320 × 1 = 320.
    for (auto [bits, pitch] : {std::pair{32, 1280}, {24, 960}, {16, 640}, {15, 640}, {8, 320}}) {
        Surface* surface = newSurface(320, 240, bits, nullptr);
        EXPECT_EQ(surface->pitch, pitch) << bits;
        freeSurface(surface);  // a null block releases only the record
    }
    // A null surface must be accepted and return normally.
    freeSurface(nullptr);
}

TEST(Surface, FillWritesPatternPairsAndNothingBeyond) {
    std::vector<uint32_t> pixels(8, 0xDEADBEEF);
    // A count of 5 writes two whole pairs; the odd fifth pixel keeps its old value.
    fillPixels(pixels.data(), 5, 0xA, 0xB);
    EXPECT_EQ(pixels, (std::vector<uint32_t>{0xA, 0xB, 0xA, 0xB, 0xDEADBEEF, 0xDEADBEEF,
                                             0xDEADBEEF, 0xDEADBEEF}));
    // A count of 1 makes no whole pair, so pixel 0 keeps 0xA.
    fillPixels(pixels.data(), 1, 0, 0);
    EXPECT_EQ(pixels[0], 0xAu);
}

TEST(Surface, CopyMovesWholePairsOnly) {
    const std::vector<uint32_t> source{1, 2, 3};
    // A count of 3 copies only the first pair, and a count of 1 copies nothing.
    for (auto [count, expected] : {std::pair{3u, std::vector<uint32_t>{1, 2, 9}},
                                   {1u, std::vector<uint32_t>{9, 9, 9}}}) {
        std::vector<uint32_t> destination(3, 9);
        copyPixels(source.data(), destination.data(), count);
        EXPECT_EQ(destination, expected) << count;
    }
}

// A 4x3 source with distinct pixels; key 0 at (1, 0), a top-byte variant of 0 at (2, 0).
struct BlitFixture {
    std::vector<uint32_t> sourcePixels{5, 0, 0x01000000, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // Pitch 16 is 4 pixels of 4 bytes.
    Surface source{4, 3, 32, 16, sourcePixels.data()};
    std::vector<uint32_t> destinationPixels = std::vector<uint32_t>(12, 0xEE);
    Surface destination{4, 3, 32, 16, destinationPixels.data()};
};

TEST(Surface, BlitKeyedSkipsKeyAndOutOfRangeSource) {
    const uint32_t E = 0xEE;
    struct Case {
        int x, y;
        std::vector<uint32_t> expected;
    } cases[] = {
        {0, 0, {5, E, 0x01000000, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {-2, 0, {E, E, 5, E, E, E, 8, 9, E, E, 12, 13}},
        {3, 0, {7, E, E, E, 11, E, E, E, 15, E, E, E}},
        {0, 1, {8, 9, 10, 11, 12, 13, 14, 15, E, E, E, E}},
        {0, -3, std::vector<uint32_t>(12, E)},
        {4, 0, std::vector<uint32_t>(12, E)},
        {INT32_MIN, INT32_MAX, std::vector<uint32_t>(12, E)},
    };
    for (const Case& c : cases) {
        BlitFixture f;
        // x and y pick the source pixel that lands at destination (0, 0). With x = -2, destination
        // column 2 takes source column 0; with x = 3, column 0 takes source column 3. Positions
        // off the source leave 0xEE. Only pixels equal to key 0 are skipped, so 0x01000000 is
        // copied. The extreme offsets must change nothing.
        blitKeyed(f.source, f.destination, c.x, c.y, 0);
        EXPECT_EQ(f.destinationPixels, c.expected) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace lumiroll
