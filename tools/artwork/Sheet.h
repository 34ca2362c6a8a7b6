#pragma once
// The contact sheet: every picture as decoded, plus previews of how the show uses them.
#include <string>
#include <vector>

#include "image/Surface.h"

namespace artwork {

class Sheet {
public:
    Sheet();
    void title(const lumiroll::Surface& picture);
    void wide(const lumiroll::Surface& picture);
    void end(const lumiroll::Surface& picture);
    void sprite(const lumiroll::Surface& picture);
    // Draws the mask and the sampled dot logo; returns the number of grid points set.
    int mask(const uint8_t* logoMask, const lumiroll::Surface& sprite);
    void icon(const lumiroll::Surface& image, int slot);
    void write(const std::string& path) const;

private:
    void put(const lumiroll::Surface& picture, int x, int y, int zoom = 1);
    void fill(int x, int y, int w, int h, uint32_t colour);
    int width_, height_;
    std::vector<uint32_t> pixels_;
};

}  // namespace artwork
