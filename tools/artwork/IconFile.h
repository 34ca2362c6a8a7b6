#pragma once
#include "Artwork.h"

namespace artwork {

struct IconImage {
    int size;
    int bits;  // 1 or 4
    std::vector<uint8_t> indices;
    std::vector<uint32_t> palette;
    std::vector<bool> opaque;
};

// Quantises an icon picture to 2 or 16 colours; pixels under half coverage become transparent.
IconImage iconImage(const Image& image, int bits);
std::vector<uint8_t> iconFile(const std::vector<IconImage>& images);

}  // namespace artwork
