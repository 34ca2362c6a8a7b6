#include "effects/Landscape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "effects/Random.h"

namespace lumiroll {
namespace {

constexpr int32_t W = Landscape::screenWidth;
constexpr int32_t H = Landscape::screenHeight;

void clearHeights(Landscape& land) { std::fill_n(land.heightMap.get(), Landscape::mapCells, int8_t{0}); }

uint8_t indexAt(const Landscape& land, int32_t column, int32_t row) { return land.indexBuffer[row * W + column]; }

// ---- Terrain ----

TEST(LandscapeTerrain, ConstructionDrawsExactly65535Numbers) {
    Landscape land;
    const int32_t next[3] = {rand(), rand(), rand()};
    srand(8);
    for (int i = 0; i < 65535; ++i) rand();
    for (int32_t value : next) EXPECT_EQ(rand(), value);
}

TEST(LandscapeTerrain, SubdivisionFillsEveryCellOnceFromCellZero) {
    Landscape land;
    clearHeights(land);
    land.height(0, 0) = 64;
    srand(8);
    land.subdivide(0, 0, 256, 256);

    // First step, roughness 853: all four corners are cell (0, 0). Only the top edge
    // (rand 64 -> r 3 -> 488 -> 255), the left edge (rand 28170 -> r 1482 -> 10) and the
    // centre (rand 311 -> r 16 -> 272 -> 255) are written; right and bottom are the same
    // cells as left and top and are already non-zero.
    EXPECT_EQ(land.height(128, 0), -1);  // byte 255
    EXPECT_EQ(land.height(0, 128), 10);
    EXPECT_EQ(land.height(128, 128), -1);
    EXPECT_EQ(land.height(0, 0), 64);

    EXPECT_EQ(std::count(land.heightMap.get(), land.heightMap.get() + Landscape::mapCells, 0), 0);
    // One draw per cell except (0, 0): the sequence stands 65,535 values after the seed.
    const int32_t next = rand();
    srand(8);
    for (int i = 0; i < 65535; ++i) rand();
    EXPECT_EQ(rand(), next);
}

TEST(LandscapeTerrain, SubdivisionReadsCornersSignedInEdgeOrder) {
    Landscape land;
    clearHeights(land);
    land.height(0, 0) = static_cast<int8_t>(200);  // reads -56
    land.height(2, 0) = 100;
    land.height(0, 2) = 100;
    land.height(2, 2) = 100;
    srand(8);  // 64, 28170, 311, 31103, 25835; roughness 6 divides by 2730: r = 0, 10, 0, 11, 9
    land.subdivide(0, 0, 2, 2);
    EXPECT_EQ(land.height(1, 0), 24);  // top:    (-56 + 100 + 6 - 0) / 2 - 1
    EXPECT_EQ(land.height(0, 1), 19);  // left:   (-56 + 100 + 6 - 10) / 2 - 1
    EXPECT_EQ(land.height(2, 1), 102);  // right:  (100 + 100 + 6 - 0) / 2 - 1
    EXPECT_EQ(land.height(1, 2), 96);  // bottom: (100 + 100 + 6 - 11) / 2 - 1
    EXPECT_EQ(land.height(1, 1), 59);  // centre: (-56 + 300 + 6 - 9) / 4 - 1
    EXPECT_EQ(rand(), 10443);  // exactly five draws: this is the sixth value
}

TEST(LandscapeTerrain, DisplacedAverageClampsTo10And255) {
    Landscape land;
    srand(8);
    EXPECT_EQ(land.displacedAverage(-1000, 6, 2), 10);  // r 0: -498
    EXPECT_EQ(land.displacedAverage(600, 6, 2), 255);   // r 10: 297
    EXPECT_EQ(land.displacedAverage(200, 6, 4), 50);    // r 0: 206 / 4 - 1
    EXPECT_EQ(land.displacedAverage(200, 100, 2), 54);  // r 31103 / 163 = 190: 110 / 2 - 1
}

TEST(LandscapeTerrain, SmoothingSumsTheEightWrappedNeighbours) {
    struct Case {
        int32_t column, row;
        int8_t value;
        int8_t expected;  // at (0, 0)
    };
    const Case cases[] = {
        {255, 255, 64, 8}, {0, 255, 64, 8}, {1, 255, 64, 8}, {255, 0, 64, 8},
        {1, 0, 64, 8},     {255, 1, 64, 8}, {0, 1, 64, 8},   {1, 1, 64, 8},
        {0, 0, 64, 0},     {2, 0, 64, 0},   {0, 2, 64, 0},   {254, 254, 64, 0},
        {1, 1, static_cast<int8_t>(196), -8},  // -60 >> 3, an arithmetic shift of a signed read
    };
    Landscape land;
    for (const Case& c : cases) {
        clearHeights(land);
        land.height(c.column, c.row) = c.value;
        land.smooth();
        EXPECT_EQ(land.height(0, 0), c.expected) << c.column << "," << c.row;
    }
}

TEST(LandscapeTerrain, SmoothingWorksInPlaceColumnByColumn) {
    Landscape land;
    clearHeights(land);
    land.height(255, 255) = 64;
    land.smooth();
    EXPECT_EQ(land.height(0, 0), 8);
    EXPECT_EQ(land.height(0, 1), 1);  // sees the smoothed (0, 0) above it
    // Column 0 is finished before (1, 0): it sees (0, 255) = 10 and (0, 0) = 8 and (0, 1) = 1.
    EXPECT_EQ(land.height(0, 255), 10);
    EXPECT_EQ(land.height(1, 0), 2);
}

TEST(LandscapeTerrain, ShadesFollowTheRowAbove) {
    struct Case {
        int32_t above, here;
        int8_t expected;
    };
    const Case cases[] = {
        {30, 30, 30},      // flat: the height itself
        {-5, -5, -5},
        {20, 24, 4},       // 4 above the row above: above - 16
        {10, 14, 0},       // negative clamps to 0
        {30, 20, 50},      // lower: 3 * above - 2 * here
        {127, -128, 125},  // 637, low byte
        {-56, -60, -48},   // signed reads
    };
    Landscape land;
    clearHeights(land);
    int32_t column = 0;
    for (const Case& c : cases) {
        land.height(column, 10) = static_cast<int8_t>(c.above);
        land.height(column, 11) = static_cast<int8_t>(c.here);
        ++column;
    }
    land.height(100, 255) = 20;  // row 0 looks at row 255
    land.height(100, 0) = 24;
    land.computeShades();
    column = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(land.shade(column, 11), c.expected) << c.above << " over " << c.here;
        ++column;
    }
    EXPECT_EQ(land.shade(100, 0), 4);
}

TEST(LandscapeTerrain, TablesUseTheShortHalfTurn) {
    Landscape land;
    EXPECT_EQ(land.sinTable[0], 0);
    EXPECT_EQ(land.sinTable[32], 181);
    EXPECT_EQ(land.sinTable[64], 255);
    EXPECT_EQ(land.sinTable[128], 0);
    EXPECT_EQ(land.sinTable[192], -255);
    EXPECT_EQ(land.cosTable[0], 256);
    EXPECT_EQ(land.cosTable[64], 0);
    EXPECT_EQ(land.cosTable[128], -255);
    EXPECT_EQ(land.cosTable[192], 0);
    for (auto [i, expected] : {std::pair{0, 0}, {1, 256}, {2, 128}, {3, 85}, {128, 2}, {129, 1}, {240, 1}, {255, 1}}) {
        EXPECT_EQ(land.reciprocalTable[i], expected) << i;
    }
}

TEST(LandscapeTerrain, PaletteEntriesAndRamps) {
    Landscape land;
    EXPECT_EQ(land.palette[0], 0u);
    EXPECT_EQ(land.palette[2], 0x040404u);    // grey 1
    EXPECT_EQ(land.palette[127], 0xFCFCFCu);  // grey 63
    land.setPaletteEntry(5, 1, 2, 3);
    EXPECT_EQ(land.palette[5], 0x0004080Cu);
    land.setPaletteEntry(256, 63, 63, 63);  // out of range: ignored
    land.setPaletteEntry(-1, 63, 63, 63);

    setLandscapeRamps(land);
    for (auto [i, expected] : {std::pair{0, 0x000000u}, {1, 0x000408u}, {31, 0x007CF8u}, {32, 0x0080FCu},
                               {63, 0x7CFCFCu}, {64, 0x80FCFCu}, {95, 0xFCFCFCu}, {96, 0xFCFCFCu},
                               {127, 0xFCFCFCu}}) {
        EXPECT_EQ(land.palette[i], expected) << i;
    }
    for (int32_t i = 128; i < 256; ++i) EXPECT_EQ(land.palette[i], 0u) << i;
}

// ---- Camera ----

TEST(LandscapeCamera, ConstructorPlacesTheCameraOverCellZero) {
    Landscape land;
    EXPECT_EQ(land.cameraX, 0);
    EXPECT_EQ(land.cameraY, 0);
    EXPECT_EQ(land.eyeHeight, land.height(0, 0));  // signed
    EXPECT_EQ(land.farLeftX, 10240);
    EXPECT_EQ(land.farLeftY, -20480);
    EXPECT_EQ(land.farRightX, 10240);
    EXPECT_EQ(land.farRightY, 20480);
}

TEST(LandscapeCamera, MoveCameraShiftsArithmetically) {
    Landscape land;
    land.moveCamera(-1, 0, 64, 7);  // (-1 * 255) >> 8 = -1, not 0
    EXPECT_EQ(land.cameraX, 0);
    EXPECT_EQ(land.cameraY, -1);
    EXPECT_EQ(land.eyeHeight, 7);
    land.moveCamera(1000, 64, 0, -300);  // eye taken unclamped
    EXPECT_EQ(land.cameraX, 1000);
    EXPECT_EQ(land.farLeftX, 1000 + 80 * 255);
    EXPECT_EQ(land.farLeftY, -1 + 40 * 255);
    EXPECT_EQ(land.farRightX, 1000 - 80 * 255);
    EXPECT_EQ(land.farRightY, -1 + 40 * 255);
    EXPECT_EQ(land.eyeHeight, -300);
}

TEST(LandscapeCamera, SetCameraTruncatesTheFarCornersAndWraps) {
    struct Case {
        int32_t y, x, angle;
        int32_t leftX, leftY, rightX, rightY;
    };
    const Case cases[] = {
        {2000, 1000, 0, 11240, -18480, 11240, 22480},
        {0, 0, 360, 20480, 10239, -20480, 10240},  // cos of the quarter turn is 6e-17, not 0
        {0, 0, 1, 10329, -20435, 10150, 20524},    // -20435.12 truncates toward zero
        {0, 65536, 512, 75370, 20677, 43093, -4539},
        {0, INT32_MAX, 0, static_cast<int32_t>(0x80000000u + 10239u), -20480,
         static_cast<int32_t>(0x80000000u + 10239u), 20480},
    };
    Landscape land;
    for (const Case& c : cases) {
        land.setCamera(c.y, c.x, c.angle, 0);
        EXPECT_EQ(land.cameraX, c.x);
        EXPECT_EQ(land.cameraY, c.y);
        EXPECT_EQ(land.farLeftX, c.leftX) << c.angle;
        EXPECT_EQ(land.farLeftY, c.leftY) << c.angle;
        EXPECT_EQ(land.farRightX, c.rightX) << c.angle;
        EXPECT_EQ(land.farRightY, c.rightY) << c.angle;
    }
}

TEST(LandscapeCamera, EyeHeightReadsTheGroundUnsigned) {
    struct Case {
        int8_t ground;
        int32_t minimum, expected;
    };
    const Case cases[] = {
        {static_cast<int8_t>(200), 0, 200},  // -56 everywhere else
        {static_cast<int8_t>(200), 300, 300},
        {static_cast<int8_t>(200), 200, 200},
        {10, -5, 10},
        {10, 11, 11},
    };
    Landscape land;
    for (const Case& c : cases) {
        land.height(3, 7) = c.ground;
        land.setCamera(0x0700 + 0x80, 0x0300 + 0xFF, 0, c.minimum);
        EXPECT_EQ(land.eyeHeight, c.expected) << c.minimum;
        land.setCamera(0x0700 - 0x10000, 0x0300 + 0x10000 * 7, 0, c.minimum);  // the same cell, wrapped
        EXPECT_EQ(land.eyeHeight, c.expected) << c.minimum;
    }
}

// ---- Ray casting ----

// A flat map of one height and one shade.
void flatten(Landscape& land, int8_t height, int8_t shade) {
    std::fill_n(land.heightMap.get(), Landscape::mapCells, height);
    std::fill_n(land.shadeMap.get(), Landscape::mapCells, shade);
}

TEST(LandscapeRays, TerrainAtTheHorizonHeightLiesOnRow99) {
    Landscape land;
    flatten(land, 50, 6);
    land.setCamera(0, 0, 100, 0);
    land.eyeHeight = 30;  // horizon 50
    land.castRays();
    for (int32_t i = 0; i < W; ++i) {
        EXPECT_EQ((*land.previousRow)[i].screenRow, 99) << i;   // the nearest depth row
        EXPECT_EQ((*land.currentRow)[i].screenRow, 239) << i;  // the bottom row
        // Every band but the last is empty: nothing above row 99.
        for (int32_t y = 0; y < 99; ++y) ASSERT_EQ(indexAt(land, i, y), 0) << i << "," << y;
        for (int32_t y = 99; y < H; ++y) ASSERT_EQ(indexAt(land, i, y), 7) << i << "," << y;
    }
}

TEST(LandscapeRays, TerrainAtEyeHeightLandsOnRow419Nearest) {
    Landscape land;
    flatten(land, 30, 2);
    land.setCamera(0, 0, 0, 30);
    land.castRays();  // the spans reaching past row 239 are clamped there
    for (int32_t i = 0; i < W; ++i) {
        EXPECT_EQ((*land.previousRow)[i].screenRow, 419) << i;  // 99 + 16 * 20
        EXPECT_EQ(indexAt(land, i, 106), 0);  // far row: 99 - (-2040 >> 8) = 107
        EXPECT_EQ(indexAt(land, i, 107), 3);
        EXPECT_EQ(indexAt(land, i, 239), 3);
    }
}

TEST(LandscapeRays, DepthRowsUseFactors102Then105And107) {
    // Heading along +x from (0, 0): depth row n samples map column n, whose shade is n.
    // With the ground 128 below the horizon a factor F puts it on row 99 - ((-128 * F) >> 8):
    // 150 for 102, 152 for 105, 153 for 107; each row's shade + 1 tops its band.
    Landscape land;
    flatten(land, 0, 0);
    for (int32_t column = 0; column < 256; ++column) {
        for (int32_t row = 0; row < 256; ++row) land.shade(column, row) = static_cast<int8_t>(column & 127);
    }
    land.setCamera(0, 0, 0, 108);
    land.castRays();
    for (int32_t i = 0; i < W; ++i) {
        EXPECT_EQ(indexAt(land, i, 149), 0) << i;
        EXPECT_EQ(indexAt(land, i, 150), 41) << i;  // far row, map column 40
        EXPECT_EQ(indexAt(land, i, 151), 40) << i;  // halfway down to shade 39
        EXPECT_EQ(indexAt(land, i, 152), 40) << i;  // n = 39, map column 39
        EXPECT_EQ(indexAt(land, i, 153), 39) << i;  // n = 38
    }
}

TEST(LandscapeRays, FreshSamplesWhereTheCellChangesAndAtBothEnds) {
    // The nearest row from (0, 0) at heading 0 runs from y = -512 to 445 in steps of 3 at
    // x = 256: map rows 254, 255, 0 and 1 start at columns 0, 86, 171 and 256; column 319 is
    // still in map row 1 and is sampled all the same.
    Landscape land;
    flatten(land, 0, 0);
    const int8_t heights[] = {0, 4, 8, 12};
    const int8_t shades[] = {10, 20, 30, 40};
    for (int32_t k = 0; k < 4; ++k) {
        for (int32_t column = 0; column < 256; ++column) {
            land.height(column, 254 + k) = heights[k];
            land.shade(column, 254 + k) = shades[k];
        }
    }
    land.setCamera(0, 0, 0, 0);  // ground 8 under the camera: horizon 28
    ASSERT_EQ(land.eyeHeight, 8);
    land.castRays();

    ASSERT_EQ(land.changedCount, 5);
    const std::vector<int32_t> changed(land.changedColumns.begin(), land.changedColumns.begin() + 5);
    EXPECT_EQ(changed, (std::vector<int32_t>{0, 86, 171, 256, 319}));
    const DepthRow& row = *land.previousRow;
    const int32_t rows[] = {547, 483, 419, 355, 355};  // 99 - 16 * (h - 28)
    for (int32_t p = 0; p < 5; ++p) {
        EXPECT_EQ(row[changed[p]].screenRow, rows[p]);
        EXPECT_EQ(row[changed[p]].shade, shades[std::min(p, 3)]);
    }
    // Between fresh samples: (v_a * 256 + m * (v_b - v_a) * reciprocalTable[b - a]) >> 8.
    for (int32_t p = 0; p < 4; ++p) {
        const int32_t a = changed[p], b = changed[p + 1];
        const int32_t k = land.reciprocalTable[b - a];
        for (int32_t m = 1; m < b - a; ++m) {
            EXPECT_EQ(row[a + m].screenRow, (row[a].screenRow * 256 + m * (row[b].screenRow - row[a].screenRow) * k) >> 8);
            EXPECT_EQ(row[a + m].shade, (row[a].shade * 256 + m * (row[b].shade - row[a].shade) * k) >> 8);
        }
    }
    EXPECT_EQ(row[85].screenRow, 504);  // the table's 2 for 1/86, not the true 483.7
    EXPECT_EQ(row[85].shade, 16);
}

// ---- Spans ----

TEST(LandscapeSpans, GradientsClippingAndIndexWrap) {
    struct Case {
        int32_t top, bottom, s0, s1;
        uint32_t start, gradient;  // expected accumulator at the first drawn row, and its step
        int32_t firstRow, lastRow;
    };
    const Case cases[] = {
        {0, 240, 0, 100, 0, 100, 0, 239},                  // 240 rows: reciprocalTable[240] = 1
        {0, 241, 0, 100, 0, 106, 0, 239},                  // 241 rows: 25600 / 241
        {-10, 50, 0, 60, 2400, 240, 0, 50},                // starts above the screen: advanced by 10 g
        {5, 20, -1, -1, 0xFFFFFF00u, 0, 5, 20},            // shade -1: index 0
        {230, 300, 3, 3, 768, 0, 230, 239},                // clamped at the last row
        {-100, 200, 100, 0, 25600 - 8500, uint32_t(-85), 0, 200},  // -85.3 truncates toward zero
        {0, 3, -2, -2, uint32_t(-512), 0, 0, 3},           // shade -2: index 255
        {-2000000, 239, 0, 127, 0, 0, 0, 239},             // long span: gradient 0
        {30, 30, 9, 9, 0, 0, 1, 0},                        // top >= bottom: nothing
        {40, 20, 9, 9, 0, 0, 1, 0},
    };
    Landscape land;
    for (ColumnSample& sample : *land.previousRow) sample = {0, 0};
    for (ColumnSample& sample : *land.currentRow) sample = {0, 0};
    std::fill_n(land.indexBuffer.get(), Landscape::screenPixels, uint8_t{200});
    int32_t column = 0;
    for (const Case& c : cases) {
        (*land.previousRow)[column] = {c.top, c.s0};
        (*land.currentRow)[column] = {c.bottom, c.s1};
        ++column;
    }
    land.fillSpans();
    column = 0;
    for (const Case& c : cases) {
        uint32_t accumulator = c.start;
        for (int32_t y = 0; y < H; ++y) {
            uint8_t expected = 200;
            if (y >= c.firstRow && y <= c.lastRow) {
                expected = static_cast<uint8_t>((accumulator >> 8) + 1);
                accumulator += c.gradient;
            }
            ASSERT_EQ(indexAt(land, column, y), expected) << "case " << column << " row " << y;
        }
        ++column;
    }
    EXPECT_EQ(indexAt(land, 0, 239), 94);  // 240 rows reach only 100 * 239 / 256
    EXPECT_EQ(indexAt(land, 1, 239), 99);
    EXPECT_EQ(indexAt(land, 2, 0), 10);
    EXPECT_EQ(indexAt(land, 3, 5), 0);
    EXPECT_EQ(indexAt(land, 5, 200), 1);  // floor division would have wrapped to 0 here
    EXPECT_EQ(indexAt(land, 6, 0), 255);
}

// ---- Drawing ----

constexpr uint32_t sentinel = 0xFF123456;  // no palette value has a top byte

TEST(LandscapeDraw, MapsNonZeroIndicesAndClearsTheBuffer) {
    Landscape land;
    std::vector<uint32_t> pixels(Landscape::screenPixels, sentinel);
    Surface surface{W, H, 32, W * 4, pixels.data()};
    for (int32_t k = 0; k < Landscape::screenPixels; ++k) land.indexBuffer[k] = static_cast<uint8_t>(k * 7);
    land.mapIndexBuffer(surface);
    for (int32_t k = 0; k < Landscape::screenPixels; ++k) {
        const uint8_t index = static_cast<uint8_t>(k * 7);
        ASSERT_EQ(pixels[k], index == 0 ? sentinel : land.palette[index]) << k;
    }
    EXPECT_EQ(std::count(land.indexBuffer.get(), land.indexBuffer.get() + Landscape::screenPixels, 0),
              Landscape::screenPixels);
}

TEST(LandscapeDraw, SmallerSurfaceStillLeavesTheBufferClear) {
    Landscape land;
    std::vector<uint32_t> pixels(100, sentinel);
    Surface surface{10, 10, 32, 40, pixels.data()};
    land.setCamera(0, 0, 0, 100);
    land.draw(surface);
    EXPECT_EQ(std::count(land.indexBuffer.get(), land.indexBuffer.get() + Landscape::screenPixels, 0),
              Landscape::screenPixels);
}

TEST(LandscapeDraw, WholeFramesAlongTheFlight) {
    Landscape land;
    setLandscapeRamps(land);
    {
        // The flight starts 576 up: even a peak of 127 lands below row 239 in the far row.
        std::vector<uint32_t> pixels(Landscape::screenPixels, sentinel);
        Surface surface{W, H, 32, W * 4, pixels.data()};
        land.setCamera(0, 0, 0, 576);
        land.draw(surface);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), sentinel), Landscape::screenPixels);
    }
    for (int32_t L : {300, 700, 2000, 4321}) {
        land.setCamera(0, 128 * L, L, std::max(0, 576 - L));
        land.castRays();
        const std::vector<uint8_t> indices(land.indexBuffer.get(), land.indexBuffer.get() + Landscape::screenPixels);
        std::vector<uint32_t> pixels(Landscape::screenPixels, sentinel);
        Surface surface{W, H, 32, W * 4, pixels.data()};
        land.draw(surface);  // casts the same frame again: the buffer is only ever written

        int32_t skyColumns = 0, groundColumns = 0;
        for (int32_t k = 0; k < Landscape::screenPixels; ++k) {
            ASSERT_EQ(pixels[k], indices[k] == 0 ? sentinel : land.palette[indices[k]]) << L << ": " << k;
        }
        for (int32_t i = 0; i < W; ++i) {
            skyColumns += pixels[i] == sentinel;
            groundColumns += pixels[239 * W + i] != sentinel;
        }
        EXPECT_GT(skyColumns, W / 2) << L;
        EXPECT_GT(groundColumns, W / 2) << L;
        EXPECT_EQ(std::count(land.indexBuffer.get(), land.indexBuffer.get() + Landscape::screenPixels, 0),
                  Landscape::screenPixels);
    }
}

TEST(LandscapeDraw, ExtremeCamerasStayDefined) {
    // Under the sanitizers this is the overflow check: positions wrap, eye heights at the
    // 32-bit limits, a long flight.
    Landscape land;
    std::vector<uint32_t> pixels(Landscape::screenPixels, 0);
    Surface surface{W, H, 32, W * 4, pixels.data()};
    for (int32_t L = 0; L < 5400; L += 37) {
        land.setCamera(0, 128 * L, L, std::max(0, 576 - L));
        land.draw(surface);
    }
    for (int32_t extreme : {INT32_MIN, INT32_MIN + 1, -1, INT32_MAX - 20, INT32_MAX}) {
        land.setCamera(extreme, extreme, extreme, extreme);
        land.draw(surface);
        land.setCamera(extreme, ~extreme, 0, 0);
        land.draw(surface);
        land.moveCamera(extreme, extreme, extreme, extreme);
        land.draw(surface);
    }
    EXPECT_EQ(std::count(land.indexBuffer.get(), land.indexBuffer.get() + Landscape::screenPixels, 0),
              Landscape::screenPixels);
}

}  // namespace
}  // namespace lumiroll
