#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lumiroll {

// An image of XRGB8888 pixels (the top byte ignored), rows top first.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// Writes an 8-bit RGB PNG; false (and a message in `error`) when the file cannot be written.
bool writePng(const std::string& path, int32_t width, int32_t height, const uint32_t* pixels,
              std::string& error);
// Reads an 8-bit RGB or RGBA PNG, as the tests do with the golden frames; false on failure.
bool readPng(const std::string& path, Image& image, std::string& error);

}  // namespace lumiroll
