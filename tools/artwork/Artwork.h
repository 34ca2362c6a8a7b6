#pragma once
// Shared pieces of the artwork tool: a float RGB canvas with coverage, quantisation to a palette,
// and the writers for the contact sheet and the icons.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator*(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
inline Rgb mix(Rgb a, Rgb b, float t) { return a * (1 - t) + b * t; }
inline Rgb hex(uint32_t c) { return {(c >> 16 & 255) / 255.0f, (c >> 8 & 255) / 255.0f, (c & 255) / 255.0f}; }
inline float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
inline float smooth(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// A single-channel float plane (coverage, height, light).
struct Plane {
    int width = 0, height = 0;
    std::vector<float> v;
    Plane() = default;
    Plane(int w, int h, float fill = 0) : width(w), height(h), v(size_t(w) * size_t(h), fill) {}
    float& at(int x, int y) { return v[size_t(y) * size_t(width) + size_t(x)]; }
    float at(int x, int y) const { return v[size_t(y) * size_t(width) + size_t(x)]; }
    float clamped(int x, int y) const {
        x = x < 0 ? 0 : x >= width ? width - 1 : x;
        y = y < 0 ? 0 : y >= height ? height - 1 : y;
        return at(x, y);
    }
};

// Colour plus coverage; coverage 0 is the picture's background.
struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> rgb;
    Plane alpha;
    Image() = default;
    Image(int w, int h) : width(w), height(h), rgb(size_t(w) * size_t(h)), alpha(w, h) {}
    Rgb& at(int x, int y) { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
    const Rgb& at(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
    // Lays colour c over pixel (x, y) with coverage a.
    void paint(int x, int y, Rgb c, float a) {
        if (x < 0 || y < 0 || x >= width || y >= height || a <= 0) return;
        a = clamp01(a);
        Rgb& p = at(x, y);
        p = mix(p, c, a);
        float& q = alpha.at(x, y);
        q = q + a * (1 - q);
    }
};

// Blurs with a box filter run three times (close to a Gaussian of the given radius).
Plane blur(const Plane& in, int radius);
// Max filter with a round footprint: grows shapes by radius pixels.
Plane dilate(const Plane& in, float radius);

struct Indexed {
    int width = 0, height = 0;
    std::vector<uint8_t> indices;
    std::vector<uint32_t> palette;  // XRGB8888
};

// Quantises to at most `colours` palette entries. Pixels of zero coverage, or within 3 of `key` in
// every channel, become index 0 with colour `key`; every other pixel gets an entry that is never
// exactly `key`.
Indexed quantise(const Image& image, uint32_t key, int colours);

// Text rendered by FreeType into a coverage plane; pixel size and an optional slant (x shift per y).
struct TextStyle {
    std::string font;  // file name in the DejaVu folder
    float size = 32;
    float slant = 0;
    float tracking = 0;  // extra pixels between letters
};
Plane renderText(const std::string& text, const TextStyle& style, int width, int height, float x,
                 float baseline);
float textWidth(const std::string& text, const TextStyle& style);

void writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);
// Colour and coverage as an RGBA PNG with straight (not premultiplied) alpha.
void writeRgbaPng(const std::string& path, const Image& image);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace artwork
