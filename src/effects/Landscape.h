#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "image/Surface.h"

namespace lumiroll {

// One sample of a depth row: where the terrain lands on screen and its shade there.
struct ColumnSample {
    int32_t screenRow;  // may lie far outside 0..239
    int32_t shade;
};

// One depth row of the ray caster: a sample per screen column.
using DepthRow = std::array<ColumnSample, 320>;

// The voxel landscape: a 256x256 height field built once from the shared random sequence,
// drawn every frame by casting 41 depth rows and joining them with vertical shade spans in
// an 8-bit index buffer, which is then mapped through the palette into the frame.
//
// A plain record: every step is public so that it can be driven and inspected on its own.
// Heights and shades are stored as signed bytes and read signed everywhere except the one
// unsigned read in setCamera. Map positions are 8.8 fixed point and wrap: bits 8..15 are the
// cell, so any 32-bit position addresses the seamless map.
struct Landscape {
    static constexpr int32_t mapSize = 256;
    static constexpr int32_t mapCells = mapSize * mapSize;
    static constexpr int32_t screenWidth = 320;
    static constexpr int32_t screenHeight = 240;
    static constexpr int32_t screenPixels = screenWidth * screenHeight;

    // Owned buffers, allocated by generateTerrain and released by the destructor in the
    // order height map, shade map, index buffer, previous row, current row.
    std::unique_ptr<int8_t[]> heightMap;   // index = row * 256 + column
    std::unique_ptr<int8_t[]> shadeMap;    // same indexing; shade + 1 is the palette index
    std::unique_ptr<DepthRow> previousRow;  // the farther row: upper ends of the spans
    std::unique_ptr<DepthRow> currentRow;   // the nearer row being built: lower ends
    std::unique_ptr<uint8_t[]> indexBuffer;  // 320x240 palette indices; 0 = nothing drawn

    std::array<int32_t, 256> reciprocalTable{};  // 256 / i; entry 0 is 0
    std::array<int32_t, 256> sinTable{};         // sine x 256, 256 entries per turn
    std::array<int32_t, 256> cosTable{};         // cosine x 256

    int32_t farLeftX = 0, farLeftY = 0;    // far view corner seen in column 0, 8.8
    int32_t farRightX = 0, farRightY = 0;  // far view corner seen in column 319, 8.8
    int32_t cameraX = 0, cameraY = 0;      // 8.8; bits 8..15 are the cell
    int32_t eyeHeight = 0;                 // in height units

    std::array<uint32_t, 256> palette{};  // XRGB8888 per index; 128..255 stay black

    // The columns at which the depth row being built took a fresh map sample, ascending.
    std::array<int32_t, 320> changedColumns{};
    int32_t changedCount = 0;

    // Generates the terrain (seeding the shared random sequence with 8 and drawing 65,535
    // values), builds the tables, sets a grey palette and places the camera over cell (0, 0).
    Landscape();
    ~Landscape();
    Landscape(const Landscape&) = delete;
    Landscape& operator=(const Landscape&) = delete;

    // index 0..255 (others are ignored), components 0..63.
    void setPaletteEntry(int32_t index, int32_t red, int32_t green, int32_t blue);

    // Construction steps.
    void generateTerrain();
    void subdivide(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // roughness must lie in 1..16383 (subdivide passes 6..853).
    int32_t displacedAverage(int32_t sum, int32_t roughness, int32_t count);
    void smooth();
    void computeShades();
    void buildTables();
    void setGreyPalette();

    // Camera: setCamera takes the y position first; angle is in quarter degrees.
    void setCamera(int32_t y, int32_t x, int32_t angle, int32_t minimumEyeHeight);
    // Headings are table indices (256 per turn); eye is taken as it is.
    void moveCamera(int32_t distance, int32_t viewHeading, int32_t motionHeading, int32_t eye);

    // Renders into a 320x240 surface; pixels whose index is 0 keep what they had.
    void draw(Surface& surface);
    // The steps of draw.
    void castRays();
    void fillSpans();
    // Maps the non-zero indices into the surface in memory order and clears the index buffer.
    void mapIndexBuffer(Surface& surface);

    static int32_t cellIndex(int32_t x, int32_t y) {
        // Same cell as (x >> 8) & 255, (y >> 8) & 255 with arithmetic shifts.
        return static_cast<int32_t>((((static_cast<uint32_t>(y) >> 8) & 255) << 8) |
                                    ((static_cast<uint32_t>(x) >> 8) & 255));
    }
    int8_t& height(int32_t column, int32_t row) { return heightMap[(row & 255) * 256 + (column & 255)]; }
    int8_t& shade(int32_t column, int32_t row) { return shadeMap[(row & 255) * 256 + (column & 255)]; }
};

// The content set-up's colours: four 32-step ramps over entries 0..127, black through blue
// and pale cyan to white.
void setLandscapeRamps(Landscape& landscape);

}  // namespace lumiroll
