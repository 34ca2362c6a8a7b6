#pragma once
#include <cstdint>
#include <string_view>

#include "capture/PngFile.h"

namespace lumiroll {

// A 5 x 7 bitmap font with the few characters the labels need: digits, space, ".:-" and the
// lower-case letters of the scene names and of "ms".
// Characters outside it are drawn as spaces. Each cell is 6 x 8 pixels at scale 1.
constexpr int32_t glyphAdvance = 6;
constexpr int32_t glyphHeight = 7;

// Whether c has a glyph of its own (and is not drawn as a space).
bool hasGlyph(char c);

// Draws `text` with its top-left corner at (x, y), every font pixel as a scale x scale
// block, clipped to the image.
void drawLabel(Image& image, int32_t x, int32_t y, std::string_view text, uint32_t colour, int32_t scale);

}  // namespace lumiroll
