// The title: "Lumiroll?" as a chrome logo with a subtitle between two fading rules, on pure black
// so the stars show through. The black border keeps it clean when the rotozoomer tiles it.
#include "Logo.h"
#include "Pieces.h"

namespace artwork {

Image titlePicture() {
    Image image(320, 240);
    TextStyle style{"DejaVuSans-Bold.ttf", 56, 0.18f, 0};
    const float width = textWidth("Lumiroll?", style);
    const float baseline = 116;
    Plane text = renderText("Lumiroll?", style, 320, 240, (320 - width) / 2 - 5, baseline);
    const auto [top, bottom] = coveredRows(text);
    LogoStyle logo;
    logo.fill = {{0.00f, hex(0xFFFFFF)}, {0.30f, hex(0x9FD8FF)}, {0.56f, hex(0x2F6FD0)},
                 {0.57f, hex(0x3A1850)}, {0.72f, hex(0xC0407A)}, {0.90f, hex(0xFFB060)}, {1.0f, hex(0xFFF0B0)}};
    logo.outline = hex(0x0C0A30);
    logo.outlineWidth = 2.2f;
    logo.glow = hex(0x5A2CA0);
    logo.glowStrength = 0.9f;
    logo.glowRadius = 5;
    paintLogo(image, text, float(top), float(baseline), logo);

    // Subtitle between two thin rules that fade out towards the sides.
    TextStyle small{"DejaVuSans-Bold.ttf", 11, 0, 1.6f};
    const std::string subtitle = "A LITTLE REAL-TIME SHOW";
    const float subtitleWidth = textWidth(subtitle, small);
    const Plane line = renderText(subtitle, small, 320, 240, (320 - subtitleWidth) / 2, 166);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            image.paint(x, y, mix(hex(0xFFE0A0), hex(0xFF8A50), clamp01((float(y) - 156) / 11)), line.at(x, y));
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 34; ++i) {
            const int x = 160 + side * (int(subtitleWidth) / 2 + 10 + i);
            image.paint(x, 161, hex(0xC070FF), 1 - float(i) / 34);
        }
    // Glints where the chrome catches the light.
    int corner = 0;
    while (corner < 319 && text.at(corner, top + 1) < 0.5f) ++corner;
    paintGlint(image, float(corner) + 3, float(top) + 2, 12, hex(0xFFFFFF));
    paintGlint(image, 258, float(bottom) - 12, 7, hex(0xFFF4D0));
    return image;
}

}  // namespace artwork
