#pragma once
// The pictures the tool makes, each in its own file.
#include <array>
#include <vector>

#include "Artwork.h"

namespace artwork {

using DotGrid = std::array<std::array<bool, 30>, 10>;

// The logo as designed for the dot grid, and the 320 x 128 mask bytes (255 set) drawn from it.
DotGrid logoGrid();
std::vector<uint8_t> logoMaskPixels(const DotGrid& grid);

// The point sprite: a shaded ball on pure red.
Image sprite();
// The title, wide and end pictures, on black.
Image titlePicture();
Image widePicture();
Image endPicture();
// The icon in RGB with coverage, drawn at the given size.
Image iconPicture(int size);

}  // namespace artwork
