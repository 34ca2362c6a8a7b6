// The dot logo's mask: "Lumiroll" designed as a 30 x 10 dot-matrix font on the grid the show
// samples (column (320 k) / 30, row (128 r) / 10), each dot drawn as a disc around its sample point.
#include <array>

#include "Pieces.h"

namespace artwork {

namespace {

// Ten rows each: capital height 10, x-height 7, the i's dot on row 1.
struct Glyph {
    int gapBefore;
    std::array<const char*, 10> rows;
};

const Glyph logo[] = {
    {0, {"X..", "X..", "X..", "X..", "X..", "X..", "X..", "X..", "X..", "XXX"}},          // L
    {2, {"...", "...", "...", "X.X", "X.X", "X.X", "X.X", "X.X", "X.X", "XXX"}},          // u
    {1, {".....", ".....", ".....", "XXXX.", "X.X.X", "X.X.X", "X.X.X", "X.X.X", "X.X.X", "X.X.X"}},  // m
    {2, {".", "X", ".", "X", "X", "X", "X", "X", "X", "X"}},                                 // i
    {2, {"..", "..", "..", "XX", "X.", "X.", "X.", "X.", "X.", "X."}},                      // r
    {1, {"...", "...", "...", "XXX", "X.X", "X.X", "X.X", "X.X", "X.X", "XXX"}},          // o
    {2, {"X", "X", "X", "X", "X", "X", "X", "X", "X", "X"}},                                 // l
    {1, {"X", "X", "X", "X", "X", "X", "X", "X", "X", "X"}},                                 // l
};

}  // namespace

DotGrid logoGrid() {
    DotGrid grid{};
    int width = 0;
    for (const Glyph& glyph : logo) width += glyph.gapBefore + int(std::char_traits<char>::length(glyph.rows[0]));
    int column = (30 - width) / 2;
    for (const Glyph& glyph : logo) {
        column += glyph.gapBefore;
        const int glyphWidth = int(std::char_traits<char>::length(glyph.rows[0]));
        for (int r = 0; r < 10; ++r)
            for (int k = 0; k < glyphWidth; ++k) grid[size_t(r)][size_t(column + k)] = glyph.rows[size_t(r)][k] == 'X';
        column += glyphWidth;
    }
    return grid;
}

std::vector<uint8_t> logoMaskPixels(const DotGrid& grid) {
    std::vector<uint8_t> mask(320 * 128, 0);
    const float radius = 4.6f;
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 30; ++k) {
            if (!grid[size_t(r)][size_t(k)]) continue;
            const int cx = 320 * k / 30, cy = 128 * r / 10;
            for (int y = cy - 6; y <= cy + 6; ++y)
                for (int x = cx - 6; x <= cx + 6; ++x) {
                    if (x < 0 || y < 0 || x >= 320 || y >= 128) continue;
                    const float dx = float(x - cx), dy = float(y - cy);
                    if (dx * dx + dy * dy <= radius * radius) mask[size_t(y * 320 + x)] = 255;
                }
        }
    return mask;
}

}  // namespace artwork
