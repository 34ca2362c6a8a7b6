/*
 * Writes and reads PNG files with libpng. writePng goes through OutputFile, so the file appears
 * under its name only once the whole image is written and closed, and it converts each XRGB row to
 * packed RGB bytes. readPng uses libpng's simplified API and returns pixels with the top byte
 * cleared.
 */
#include "capture/PngFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "capture/OutputFile.h"

namespace lumiroll {
namespace {

// libpng reports errors by longjmp; the message is kept for the caller.
void onPngError(png_structp png, png_const_charp message) {
    // The error pointer is the caller's `error` string, handed to png_create_write_struct.
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    // This jumps back to the setjmp in writePng and never returns.
    png_longjmp(png, 1);
}
void onPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool writePng(const std::string& path, int32_t width, int32_t height, const uint32_t* pixels,
              std::string& error) {
    OutputFile file;
    if (!file.open(path, error)) return false;
    // Three bytes per pixel, for one RGB row at a time.
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        error = path + ": out of memory";
        return false;
    }
    // Nothing below owns memory that a longjmp would leak: the row lives outside.
    if (setjmp(png_jmpbuf(png))) {
        // `error` holds libpng's message here, and the path is put in front of it. When `file`
        // goes out of scope its temporary is removed.
        png_destroy_write_struct(&png, &info);
        error = path + ": " + error;
        return false;
    }
    // libpng writes through the temporary's stream; nothing takes the final name until commit.
    png_init_io(png, file.stream());
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* source = pixels + static_cast<size_t>(y) * width;
        for (int32_t x = 0; x < width; ++x) {
            // R, G and B come from bits 23-16, 15-8 and 7-0; the top byte is dropped.
            row[x * 3 + 0] = static_cast<png_byte>(source[x] >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(source[x] >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(source[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flush and close errors, such as a full disk, show up here.
    return file.commit(error);
}

bool readPng(const std::string& path, Image& image, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = path + ": " + png.message;
        return false;
    }
    // BGRA puts the bytes B, G, R, A in memory, which a uint32_t on a little-endian machine reads
    // as 0xAARRGGBB.
    png.format = PNG_FORMAT_BGRA;  // little-endian XRGB8888 with alpha in the top byte
    image.width = static_cast<int32_t>(png.width);
    image.height = static_cast<int32_t>(png.height);
    image.pixels.assign(static_cast<size_t>(png.width) * png.height, 0);
    // A row stride of 0 lets libpng derive it from the width.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        error = path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    // The alpha byte is cleared so the pixels compare equal to frames whose top byte is zero.
    for (uint32_t& p : image.pixels) p &= 0x00FFFFFF;
    return true;
}

}  // namespace lumiroll
