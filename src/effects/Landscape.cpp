#include "effects/Landscape.h"

#include <algorithm>
#include <cmath>

#include "effects/Angles.h"
#include "effects/Random.h"

namespace lumiroll {

namespace {

// The camera's heading is in quarter degrees, on the full pi unlike the show's other angles.
constexpr double radiansPerQuarterDegree = 0.004363323129985824;  // pi / 720

// Map positions wrap on the 256x256 map, and 2^32 is a whole number of map widths, so
// position sums and differences are done modulo 2^32: the wrap is the intended result.
int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t wrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// A far corner in floating point, truncated toward zero and then wrapped like any other
// position (the value always fits 64 bits, so the truncation is defined).
int32_t truncateWrapped(double position) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(position)));
}

// Screen rows are kept within +-2^28. Only absurd eye heights reach that far, and a row that
// far off screen draws exactly what the unclamped row would (its spans' gradients are 0 and
// it stays off screen), while every later row sum and span length stays inside 32 bits.
constexpr int64_t rowLimit = int64_t{1} << 28;

}  // namespace

Landscape::Landscape() {
    generateTerrain();
    buildTables();
    setGreyPalette();
    moveCamera(0, 0, 0, heightMap[cellIndex(cameraX, cameraY)]);
}

Landscape::~Landscape() {
    heightMap.reset();
    shadeMap.reset();
    indexBuffer.reset();
    previousRow.reset();
    currentRow.reset();
}

void Landscape::setPaletteEntry(int32_t index, int32_t red, int32_t green, int32_t blue) {
    if (index < 0 || index > 255) return;
    palette[index] = static_cast<uint32_t>(red) << 18 | static_cast<uint32_t>(green) << 10 |
                     static_cast<uint32_t>(blue) << 2;
}

void Landscape::generateTerrain() {
    lumiroll::srand(8);
    // make_unique value-initialises: the height map and the index buffer start cleared. The
    // shade map and the rows are written before they are read, so plain new leaves them as they
    // come (make_unique_for_overwrite would say so too, but not every C++ library has it).
    heightMap = std::make_unique<int8_t[]>(mapCells);
    shadeMap.reset(new int8_t[mapCells]);
    indexBuffer = std::make_unique<uint8_t[]>(screenPixels);
    previousRow.reset(new DepthRow);
    currentRow.reset(new DepthRow);

    height(0, 0) = 64;
    subdivide(0, 0, 256, 256);
    smooth();
    smooth();
    computeShades();
}

void Landscape::subdivide(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    while (x1 - x0 >= 2 || y1 - y0 >= 2) {
        const int32_t topLeft = height(x0, y0);
        const int32_t topRight = height(x1, y0);
        const int32_t bottomLeft = height(x0, y1);
        const int32_t bottomRight = height(x1, y1);
        const int32_t mx = (x0 + x1) >> 1;
        const int32_t my = (y0 + y1) >> 1;
        const int32_t roughness = 5 * ((x1 - x0) + (y1 - y0)) / 3;

        // An edge midpoint is written once, by the first rectangle that reaches it; each write
        // draws one random number, so this order fixes the sequence.
        const auto fillEdge = [&](int32_t column, int32_t row, int32_t sum) {
            int8_t& cell = height(column, row);
            if (cell == 0) cell = static_cast<int8_t>(displacedAverage(sum, roughness, 2));
        };
        fillEdge(mx, y0, topLeft + topRight);
        fillEdge(x0, my, topLeft + bottomLeft);
        fillEdge(x1, my, topRight + bottomRight);
        fillEdge(mx, y1, bottomLeft + bottomRight);
        height(mx, my) = static_cast<int8_t>(
            displacedAverage(topLeft + topRight + bottomLeft + bottomRight, roughness, 4));

        subdivide(x0, y0, mx, my);
        subdivide(mx, y0, x1, my);
        subdivide(x0, my, mx, y1);
        x0 = mx;
        y0 = my;
    }
}

int32_t Landscape::displacedAverage(int32_t sum, int32_t roughness, int32_t count) {
    const int32_t r = lumiroll::rand() / (32767 / (2 * roughness));
    const int32_t v = (sum + roughness - r) / count - 1;
    if (v > 255) return 255;
    if (v < 10) return 10;
    return v;  // 128..255 is stored as a byte and reads back negative
}

void Landscape::smooth() {
    // In place, column by column: a cell sees the smoothed column to its left and the
    // smoothed cell above it.
    for (int32_t i = 0; i < mapSize; ++i) {
        for (int32_t j = 0; j < mapSize; ++j) {
            const int32_t sum = height(i, j - 1) + height(i + 1, j - 1) + height(i - 1, j - 1) +
                                height(i - 1, j) + height(i + 1, j) + height(i - 1, j + 1) +
                                height(i, j + 1) + height(i + 1, j + 1);
            height(i, j) = static_cast<int8_t>(sum >> 3);  // -1024..1016 >> 3 fits a byte
        }
    }
}

void Landscape::computeShades() {
    for (int32_t j = 0; j < mapSize; ++j) {
        for (int32_t i = 0; i < mapSize; ++i) {
            const int32_t above = height(i, j - 1);
            const int32_t here = height(i, j);
            int32_t value = here;
            if (above < here) {
                value = std::max(0, 5 * above - 4 * here);
            } else if (above > here) {
                value = 3 * above - 2 * here;
            }
            shade(i, j) = static_cast<int8_t>(value);  // the low 8 bits
        }
    }
}

void Landscape::buildTables() {
    for (int32_t i = 1; i < 256; ++i) reciprocalTable[i] = 256 / i;
    for (int32_t k = 0; k < 256; ++k) {
        const double angle = k * radiansPer256thTurn;
        sinTable[k] = static_cast<int32_t>(std::sin(angle) * 256);
        cosTable[k] = static_cast<int32_t>(std::cos(angle) * 256);
    }
}

void Landscape::setGreyPalette() {
    for (int32_t i = 1; i < 128; ++i) setPaletteEntry(i, i / 2, i / 2, i / 2);
}

void setLandscapeRamps(Landscape& landscape) {
    for (int32_t i = 0; i < 32; ++i) landscape.setPaletteEntry(i, 0, i, 2 * i);
    for (int32_t i = 0; i < 32; ++i) landscape.setPaletteEntry(32 + i, i, 32 + i, 63);
    for (int32_t i = 0; i < 32; ++i) landscape.setPaletteEntry(64 + i, 32 + i, 63, 63);
    for (int32_t i = 0; i < 32; ++i) landscape.setPaletteEntry(96 + i, 63, 63, 63);
}

void Landscape::setCamera(int32_t y, int32_t x, int32_t angle, int32_t minimumEyeHeight) {
    cameraX = x;
    cameraY = y;
    const double a = angle * radiansPerQuarterDegree;
    const double sinA = std::sin(a);
    const double cosA = std::cos(a);
    const double px = x;
    const double py = y;
    farLeftX = truncateWrapped(px + 20480 * sinA + 10240 * cosA);
    farLeftY = truncateWrapped(py + 10240 * sinA - 20480 * cosA);
    farRightX = truncateWrapped(px + 10240 * cosA - 20480 * sinA);
    farRightY = truncateWrapped(py + 20480 * cosA + 10240 * sinA);

    // The one unsigned height read: the camera stays above a stored 128..255 byte.
    const int32_t ground = static_cast<uint8_t>(heightMap[cellIndex(x, y)]);
    eyeHeight = minimumEyeHeight >= ground ? minimumEyeHeight : ground;
}

void Landscape::moveCamera(int32_t distance, int32_t viewHeading, int32_t motionHeading, int32_t eye) {
    // The 64-bit product cannot overflow; the shifted step moves the camera modulo 2^32.
    cameraX = wrapAdd(cameraX, static_cast<int32_t>((int64_t{distance} * cosTable[motionHeading & 255]) >> 8));
    cameraY = wrapAdd(cameraY, static_cast<int32_t>((int64_t{distance} * sinTable[motionHeading & 255]) >> 8));
    const int32_t sv = sinTable[viewHeading & 255];
    const int32_t cv = cosTable[viewHeading & 255];
    farLeftX = wrapAdd(cameraX, 40 * cv + 80 * sv);
    farLeftY = wrapAdd(cameraY, 40 * sv - 80 * cv);
    farRightX = wrapAdd(cameraX, 40 * cv - 80 * sv);
    farRightY = wrapAdd(cameraY, 40 * sv + 80 * cv);
    eyeHeight = eye;
}

void Landscape::draw(Surface& surface) {
    castRays();
    mapIndexBuffer(surface);
}

void Landscape::castRays() {
    // 64-bit: an eye height near the 32-bit limits must not overflow the horizon or the
    // row product; in the show's range this is the plain 32-bit arithmetic.
    const int64_t horizon = int64_t{eyeHeight} + 20;
    const auto sample = [&](int32_t cell, int32_t factor) {
        const int64_t row = 99 - (((heightMap[cell] - horizon) * factor) >> 8);
        return ColumnSample{static_cast<int32_t>(std::clamp(row, -rowLimit, rowLimit)), shadeMap[cell]};
    };

    int32_t leftX = farLeftX, leftY = farLeftY, rightX = farRightX, rightY = farRightY;
    const int32_t stepLeftX = wrapSub(cameraX, farLeftX) / 40;
    const int32_t stepLeftY = wrapSub(cameraY, farLeftY) / 40;
    const int32_t stepRightX = wrapSub(cameraX, farRightX) / 40;
    const int32_t stepRightY = wrapSub(cameraY, farRightY) / 40;
    const auto advance = [&] {
        leftX = wrapAdd(leftX, stepLeftX);
        leftY = wrapAdd(leftY, stepLeftY);
        rightX = wrapAdd(rightX, stepRightX);
        rightY = wrapAdd(rightY, stepRightY);
    };
    // Calls visit(column, cell) along the current row from L to R.
    const auto walk = [&](auto&& visit) {
        const uint32_t dx = static_cast<uint32_t>(wrapSub(rightX, leftX) / 320);
        const uint32_t dy = static_cast<uint32_t>(wrapSub(rightY, leftY) / 320);
        uint32_t px = static_cast<uint32_t>(leftX), py = static_cast<uint32_t>(leftY);
        for (int32_t i = 0; i < screenWidth; ++i, px += dx, py += dy) {
            visit(i, static_cast<int32_t>(((py >> 8) & 255) << 8 | ((px >> 8) & 255)));
        }
    };

    DepthRow& farRow = *previousRow;
    walk([&](int32_t i, int32_t cell) { farRow[i] = sample(cell, 102); });  // 4096 / 40
    advance();

    for (int32_t n = 39; n >= 1; --n) {
        const int32_t factor = 4096 / n;
        DepthRow& row = *currentRow;
        changedCount = 0;
        int32_t lastCell = -1;
        walk([&](int32_t i, int32_t cell) {
            if (cell == lastCell && i != screenWidth - 1) return;
            row[i] = sample(cell, factor);
            changedColumns[changedCount++] = i;
            lastCell = cell;
        });

        for (int32_t p = 0; p + 1 < changedCount; ++p) {
            const int32_t a = changedColumns[p];
            const int32_t b = changedColumns[p + 1];
            if (b - a < 2) continue;
            // The view geometry keeps segments near 100 columns; longer ones get 256 / length.
            const int64_t k = b - a < 256 ? reciprocalTable[b - a] : 256 / (b - a);
            // 64-bit accumulators: clamped rows times 256 need more than 32 bits. Every
            // stored value lies between the two end values.
            int64_t rowAccumulator = int64_t{row[a].screenRow} * 256;
            int64_t shadeAccumulator = int64_t{row[a].shade} * 256;
            const int64_t rowStep = (int64_t{row[b].screenRow} - row[a].screenRow) * k;
            const int64_t shadeStep = (int64_t{row[b].shade} - row[a].shade) * k;
            for (int32_t j = a + 1; j < b; ++j) {
                rowAccumulator += rowStep;
                shadeAccumulator += shadeStep;
                row[j] = {static_cast<int32_t>(rowAccumulator >> 8), static_cast<int32_t>(shadeAccumulator >> 8)};
            }
        }

        fillSpans();
        std::swap(previousRow, currentRow);
        advance();
    }

    // The bottom row, at the camera: every column on the last screen row.
    DepthRow& bottomRow = *currentRow;
    walk([&](int32_t i, int32_t cell) { bottomRow[i] = {screenHeight - 1, shadeMap[cell]}; });
    fillSpans();
}

void Landscape::fillSpans() {
    const DepthRow& farRow = *previousRow;
    const DepthRow& nearRow = *currentRow;
    uint8_t* const indices = indexBuffer.get();
    for (int32_t i = 0; i < screenWidth; ++i) {
        int32_t top = farRow[i].screenRow;
        int32_t bottom = nearRow[i].screenRow;
        if (top >= bottom) continue;
        const int64_t length = int64_t{bottom} - top;
        const int64_t change = int64_t{nearRow[i].shade} - farRow[i].shade;
        // Only bits 8..15 of the accumulator are used, so it is kept modulo 2^32 (unsigned):
        // the gradient, its advance by g * -top and every step wrap exactly as 32 bits do.
        const uint32_t gradient = static_cast<uint32_t>(
            length <= 240 ? reciprocalTable[length] * change : change * 256 / length);
        uint32_t accumulator = static_cast<uint32_t>(farRow[i].shade) << 8;
        if (bottom > screenHeight - 1) bottom = screenHeight - 1;
        if (top < 0) {
            accumulator += gradient * (0u - static_cast<uint32_t>(top));
            top = 0;
        }
        for (int32_t y = top; y <= bottom; ++y) {
            indices[y * screenWidth + i] = static_cast<uint8_t>((accumulator >> 8) + 1);
            accumulator += gradient;
        }
    }
}

void Landscape::mapIndexBuffer(Surface& surface) {
    const int64_t area = int64_t{std::max(0, surface.width)} * std::max(0, surface.height);
    const int32_t count = static_cast<int32_t>(std::min<int64_t>(area, screenPixels));
    uint8_t* const indices = indexBuffer.get();
    uint32_t* const pixels = surface.pixels;
    for (int32_t k = 0; k < count; ++k) {
        const uint8_t index = indices[k];
        if (index != 0) pixels[k] = palette[index];
        indices[k] = 0;
    }
    // A smaller surface must not leave stale indices for the next frame.
    std::fill(indices + count, indices + screenPixels, uint8_t{0});
}

}  // namespace lumiroll
