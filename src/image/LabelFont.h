#pragma once
#include <cstdint>
#include <string_view>

#include "image/Surface.h"

namespace lumiroll {

// A 5 x 7 bitmap font for labels and lists drawn over pictures: digits, the letters in both
// cases and the punctuation of plain English text (" .,:;-+/()'!?<>=_").
// Characters outside it are drawn as spaces. Each cell is 6 x 8 pixels at scale 1.
constexpr int32_t glyphAdvance = 6;
constexpr int32_t glyphHeight = 7;

// Whether c has a glyph of its own (and is not drawn as a space).
bool hasGlyph(char c);

// The width `text` takes at `scale`, from the left edge of its first glyph to the right edge
// of its last.
int32_t labelWidth(std::string_view text, int32_t scale);

// Draws `text` with its top-left corner at (x, y), every font pixel as a scale x scale
// block, clipped to the surface.
void drawLabel(Surface& surface, int32_t x, int32_t y, std::string_view text, uint32_t colour, int32_t scale);

}  // namespace lumiroll
