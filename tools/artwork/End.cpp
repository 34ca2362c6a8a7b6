// The end picture: a sunset over a neon grid, "The End" in chrome over the sun, and a credit line.
// It is shown on its own and faded in from black, so it fills the whole frame.
#include <algorithm>

#include "Logo.h"
#include "Pieces.h"

namespace artwork {

namespace {

constexpr int horizon = 150;

// A soft line from (x0, y0) to (x1, y1) of the given width.
void paintLine(Image& image, float x0, float y0, float x1, float y1, float width, Rgb colour, float strength) {
    const float dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
    const int minX = int(std::min(x0, x1) - width) - 1, maxX = int(std::max(x0, x1) + width) + 1;
    const int minY = int(std::min(y0, y1) - width) - 1, maxY = int(std::max(y0, y1) + width) + 1;
    for (int y = std::max(minY, 0); y <= std::min(maxY, image.height - 1); ++y)
        for (int x = std::max(minX, 0); x <= std::min(maxX, image.width - 1); ++x) {
            const float px = float(x) + 0.5f - x0, py = float(y) + 0.5f - y0;
            const float t = clamp01((px * dx + py * dy) / length2);
            const float ex = px - t * dx, ey = py - t * dy;
            const float distance = std::sqrt(ex * ex + ey * ey);
            image.paint(x, y, colour, clamp01(width / 2 + 0.5f - distance) * strength);
        }
}

}  // namespace

Image endPicture() {
    Image image(320, 240);
    // Sky, deep blue at the top to a glowing pink at the horizon.
    for (int y = 0; y < horizon; ++y) {
        const float t = float(y) / float(horizon);
        const Rgb sky = t < 0.6f ? mix(hex(0x05021A), hex(0x2A0B50), t / 0.6f) : mix(hex(0x2A0B50), hex(0xB02A78), (t - 0.6f) / 0.4f);
        for (int x = 0; x < 320; ++x) image.paint(x, y, sky, 1);
    }
    // A few fixed stars in the upper sky.
    uint32_t seed = 2024;
    for (int i = 0; i < 40; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const int x = int(seed >> 8) % 320;
        seed = seed * 1664525u + 1013904223u;
        const int y = int(seed >> 8) % 90;
        image.paint(x, y, hex(0xFFF4FF), 0.35f + float(seed >> 28) / 24);
    }
    // The sun, yellow above to pink below, cut by slits that widen towards the horizon.
    const float sunX = 160, sunY = 122, sunR = 58;
    for (int y = int(sunY - sunR); y < horizon; ++y) {
        const int below = y - 95;
        if (below > 0 && below % 9 < below / 9) continue;
        for (int x = int(sunX - sunR) - 1; x <= int(sunX + sunR) + 1; ++x) {
            const float dx = float(x) + 0.5f - sunX, dy = float(y) + 0.5f - sunY;
            const float t = (float(y) - (sunY - sunR)) / (2 * sunR);
            image.paint(x, y, mix(hex(0xFFF080), hex(0xFF3A8A), smooth(0.1f, 0.85f, t)),
                        clamp01(sunR + 0.5f - std::sqrt(dx * dx + dy * dy)));
        }
    }
    // Far hills along the horizon, dark against the sun.
    for (int x = 0; x < 320; ++x) {
        const float fx = float(x);
        const float ridge = 10 + 6 * std::sin(fx * 0.045f + 1.3f) + 4 * std::sin(fx * 0.11f + 0.4f) + 2 * std::sin(fx * 0.31f);
        const float crest = float(horizon) - std::max(2.0f, ridge * (0.45f + 0.55f * smooth(40, 0, std::fabs(fx - 160) - 60)));
        for (int y = int(crest); y < horizon; ++y)
            image.paint(x, y, mix(hex(0x1A0630), hex(0x0C0420), float(y) - crest < 2 ? 0.0f : 1.0f), y == int(crest) ? 1 - (crest - float(int(crest))) : 1);
    }
    // The ground: dark with a neon grid running to the vanishing point.
    for (int y = horizon; y < 240; ++y) {
        const float t = float(y - horizon) / float(240 - horizon);
        for (int x = 0; x < 320; ++x) image.paint(x, y, mix(hex(0x1A0636), hex(0x07020F), t), 1);
    }
    for (int i = 1; i < 13; ++i) {
        const float y = float(horizon) + 90.0f * std::pow(float(i) / 12, 1.8f);
        paintLine(image, 0, y, 320, y, 1.0f, hex(0xFF4FD0), 0.25f + 0.75f * float(i) / 12);
    }
    for (int i = -12; i <= 12; ++i) {
        const float bottomX = 160 + float(i) * 38;
        paintLine(image, 160 + float(i) * 5, float(horizon), bottomX, 240, 1.0f, hex(0x30E0FF), 0.8f);
    }
    // A haze over the horizon joins sky and ground.
    for (int y = horizon - 8; y < horizon + 10; ++y)
        for (int x = 0; x < 320; ++x)
            image.paint(x, y, hex(0xFF6AB0), 0.35f * (1 - std::fabs(float(y - horizon)) / 10));

    TextStyle style{"DejaVuSerif-Bold.ttf", 58, 0.2f, 0};
    const float width = textWidth("The End", style);
    const float baseline = 92;
    const Plane text = renderText("The End", style, 320, 240, (320 - width) / 2 - 6, baseline);
    const auto [top, bottom] = coveredRows(text);
    LogoStyle logo;
    logo.fill = {{0.00f, hex(0xFFFFFF)}, {0.35f, hex(0xA8E4FF)}, {0.58f, hex(0x3070D8)},
                 {0.59f, hex(0x401050)}, {0.78f, hex(0xE0508A)}, {1.0f, hex(0xFFE0A0)}};
    logo.outline = hex(0x0A0420);
    logo.outlineWidth = 2.2f;
    logo.glow = hex(0x000000);
    logo.glowStrength = 0.7f;
    logo.glowRadius = 4;
    paintLogo(image, text, float(top), float(bottom), logo);
    paintGlint(image, (320 - width) / 2 + 10, float(top) + 3, 11, hex(0xFFFFFF));

    // The credit line, with a dark edge so it reads over the grid.
    TextStyle small{"DejaVuSans-Bold.ttf", 11, 0, 1.5f};
    const std::string lines[] = {"THANKS FOR WATCHING", "press Esc to leave"};
    const float baselines[] = {205, 226};
    const Rgb colours[] = {hex(0xFFE8A0), hex(0x9FD8FF)};
    for (int i = 0; i < 2; ++i) {
        TextStyle s = small;
        if (i == 1) s = {"DejaVuSans.ttf", 10, 0, 0.8f};
        const Plane line = renderText(lines[i], s, 320, 240, (320 - textWidth(lines[i], s)) / 2, baselines[i]);
        const Plane edge = blur(dilate(line, 1.5f), 1);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                image.paint(x, y, hex(0x05010C), std::min(1.0f, edge.at(x, y) * 1.6f));
                image.paint(x, y, colours[i], line.at(x, y));
            }
    }
    return image;
}

}  // namespace artwork
