#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "Artwork.h"

namespace artwork {

namespace {

[[noreturn]] void cannotWrite(const std::string& path) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
}

// One 8-bit PNG of `channels` bytes a pixel (3: RGB, 4: RGBA), each row filled by `fillRow`.
// libpng reports its errors by a jump back to here; a file that did not reach the disk whole
// (a full disk) is an error too.
void writePngRows(const std::string& path, int width, int height, int channels,
                  const std::function<void(int y, uint8_t* row)>& fillRow) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) cannotWrite(path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) cannotWrite(path);
    // Made before the jump point, so that a jump back leaves no object half destroyed.
    std::vector<uint8_t> row(size_t(width) * size_t(channels));
    if (setjmp(png_jmpbuf(png))) cannotWrite(path);
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        fillRow(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::ferror(file) != 0 || std::fclose(file) != 0) cannotWrite(path);
}

}  // namespace

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) cannotWrite(path);
}

void writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
    writePngRows(path, width, height, 3, [&](int y, uint8_t* row) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
            row[size_t(x) * 3] = uint8_t(p >> 16), row[size_t(x) * 3 + 1] = uint8_t(p >> 8), row[size_t(x) * 3 + 2] = uint8_t(p);
        }
    });
}

void writeRgbaPng(const std::string& path, const Image& image) {
    const auto byte = [](float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); };
    writePngRows(path, image.width, image.height, 4, [&](int y, uint8_t* row) {
        for (int x = 0; x < image.width; ++x) {
            // Painting lays colour over black, so the canvas holds colour times coverage.
            const float a = image.alpha.at(x, y);
            const Rgb c = a > 0 ? image.at(x, y) * (1 / a) : Rgb{};
            uint8_t* p = &row[size_t(x) * 4];
            p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(a);
        }
    });
}

}  // namespace artwork
