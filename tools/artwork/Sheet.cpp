/*
 * Draws a contact sheet into one 0xRRGGBB buffer, 1700 x 800 on a dark backdrop, with panels
 * arranged in rows by fixed multiples of margin. Each public method draws its picture at its own
 * fixed position through put, which copies with nearest-neighbour zoom and clips, or through
 * direct writes that do not clip. title also simulates the rotozoomer in 16.16 fixed point. write
 * saves the buffer as an RGB PNG.
 */
#include "Sheet.h"

#include <cmath>

#include "Artwork.h"

namespace artwork {

namespace {

constexpr int margin = 20;
constexpr uint32_t backdrop = 0x303038;

}  // namespace

// Width 1600 + 5 x 20 = 1700; height 3 x 240 + 4 x 20 = 800.
Sheet::Sheet() : width_(1600 + 5 * margin), height_(3 * 240 + 4 * margin), pixels_(size_t(width_) * size_t(height_), backdrop) {}

void Sheet::put(const lumiroll::Surface& picture, int x, int y, int zoom) {
    // Each target pixel reads source pixel (px / zoom, py / zoom), so zoom 8 turns a 16 x 16
    // sprite into 128 x 128; zoom must be at least 1.
    for (int py = 0; py < picture.height * zoom; ++py)
        for (int px = 0; px < picture.width * zoom; ++px) {
            const int tx = x + px, ty = y + py;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            pixels_[size_t(ty) * size_t(width_) + size_t(tx)] =
                picture.pixels[size_t(py / zoom) * size_t(picture.width) + size_t(px / zoom)];
        }
}

// No clipping: the rectangle must lie inside the sheet.
void Sheet::fill(int x, int y, int w, int h, uint32_t colour) {
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) pixels_[size_t(py) * size_t(width_) + size_t(px)] = colour;
}

// Row 1: title, end picture, title as the rotozoomer shows it, sprite and icons.
void Sheet::title(const lumiroll::Surface& picture) {
    put(picture, margin, margin);
    // The rotozoomer's view (angle 100, scale 1.7): the picture repeats through its linear index.
    lumiroll::Surface* view = lumiroll::newSurface(320, 240, 32, lumiroll::allocatePixels(320 * 240));
    const double a = 100 * 0.004363322222222223;
    const float scale = 1.7f;
    // Sine and cosine are scaled by the zoom into 16.16 fixed point, where 65536 is one pixel.
    const int32_t sA = int32_t(double(scale) * 65535.0 * std::sin(a)), cA = int32_t(double(scale) * 65535.0 * std::cos(a));
    int32_t uRow = (cA - sA + 65536) * 160, vRow = (sA - cA + 65536) * 120;
    // Stepping one screen row moves (u, v) by (-sin, cos), and stepping one column moves it by
    // (cos, sin): a rotated, scaled walk through the picture.
    for (int y = 0; y < 240; ++y, uRow -= sA, vRow += cA) {
        int32_t u = uRow, v = vRow;
        for (int x = 0; x < 320; ++x, u += cA, v += sA) {
            // The index wraps over 320 x 240 = 76800 by the absolute value of the linear index, so
            // running off a row carries into the next row rather than wrapping within the same
            // one. The source must be 320 x 240.
            const int64_t o = 320 * int64_t(v >> 16) + (u >> 16);
            view->pixels[y * 320 + x] = picture.pixels[(o < 0 ? -o : o) % 76800];
        }
    }
    put(*view, 2 * margin + 2 * (320 + margin), margin);
    lumiroll::freeSurface(view);
}

void Sheet::end(const lumiroll::Surface& picture) { put(picture, 2 * margin + 320, margin); }

void Sheet::wide(const lumiroll::Surface& picture) { put(picture, margin, 2 * margin + 240); }

void Sheet::sprite(const lumiroll::Surface& picture) {
    const int x = 5 * margin + 3 * 320, y = margin;
    put(picture, x, y, 8);
    // The same ball as the show draws it: red left out, on black.
    fill(x + 128 + margin, y, 128, 128, 0);
    for (int py = 0; py < 128; ++py)
        for (int px = 0; px < 128; ++px) {
            // Pure red is the sprite's transparent colour and is skipped, so the black fill shows
            // through.
            const uint32_t p = picture.pixels[(py / 8) * 16 + px / 8];
            if (p != 0xFF0000) pixels_[size_t(y + py) * size_t(width_) + size_t(x + 128 + margin + px)] = p;
        }
}

void Sheet::icon(const lumiroll::Surface& image, int slot) {
    const int x = 5 * margin + 3 * 320 + slot * (128 + margin / 2), y = 2 * margin + 128;
    // The zoom is 128 / width, capped at 4: a 32-pixel icon gives 4 and a 16-pixel icon gives 8,
    // capped to 4.
    const int zoom = 128 / image.width > 3 ? 4 : 128 / image.width;
    fill(x, y, image.width * zoom, image.height * zoom, 0x808080);
    for (int py = 0; py < image.height * zoom; ++py)
        for (int px = 0; px < image.width * zoom; ++px) {
            const uint32_t p = image.pixels[(py / zoom) * image.width + px / zoom];
            // The top byte serves as coverage. Any non-zero value is drawn opaque, and grey marks
            // the transparent parts.
            if (p >> 24) pixels_[size_t(y + py) * size_t(width_) + size_t(x + px)] = p & 0xFFFFFF;
        }
}

// Row 3: the mask, and the dot logo sampled from it with the show's sprite at rest.
int Sheet::mask(const uint8_t* logoMask, const lumiroll::Surface& sprite) {
    const int y = 3 * margin + 2 * 240;
    for (int py = 0; py < 128; ++py)
        for (int px = 0; px < 320; ++px)
            pixels_[size_t(y + py) * size_t(width_) + size_t(margin + px)] = logoMask[py * 320 + px] ? 0xFFFFFF : 0x101018;
    int points = 0;
    const int panelX = 2 * margin + 320;
    fill(panelX, y, 2 * 320 + margin, 240, 0);
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 30; ++k) {
            // Grid point markers on the mask: red where a point is set, grey where not.
            const int mx = 320 * k / 30, my = 128 * r / 10;
            // The mask is sampled at the grid points logoGrid designs for: for example, k = 29
            // gives column 309, and r = 9 gives row 115.
            const bool set = logoMask[my * 320 + mx] != 0;
            pixels_[size_t(y + my) * size_t(width_) + size_t(margin + mx)] = set ? 0xFF2020 : 0x707070;
            if (!set) continue;
            ++points;
            // Logo coordinates, doubled for the preview.
            const int cx = panelX + 330 + 2 * (275 * k / 30 - 137), cy = y + 120 + 2 * (100 * r / 10 - 50);
            for (int py = 0; py < 16; ++py)
                for (int px = 0; px < 16; ++px) {
                    const uint32_t p = sprite.pixels[py * 16 + px];
                    if (p != 0xFF0000) pixels_[size_t(cy - 8 + py) * size_t(width_) + size_t(cx - 8 + px)] = p;
                }
        }
    return points;
}

void Sheet::write(const std::string& path) const { writePng(path, width_, height_, pixels_); }

}  // namespace artwork
