// The wide picture: a 1600 x 240 banner, "KEEP ON ROLLING" in molten-gold lettering between rolling
// striped balls, on pure black (the scroller's transparent colour).
#include "Logo.h"
#include "Pieces.h"

namespace artwork {

Image widePicture() {
    Image image(1600, 240);
    const std::string message = "KEEP ON ROLLING";
    TextStyle style{"DejaVuSans-Bold.ttf", 112, 0.12f, 3};
    const float width = textWidth(message, style);
    const float baseline = 168;
    // The lettering is centred in the 1600 width, then moved 6 pixels left.
    const float left = (1600 - width) / 2 - 6;
    const float ballRadius = 60;

    // A ribbon under the lettering, fading out at both ends.
    for (int x = 0; x < 1600; ++x) {
        // The product of two ramps over the first and last 180 columns; column 0 and column 1599
        // get 0.
        const float fade = smooth(0, 180, float(x)) * smooth(0, 180, float(1599 - x));
        for (int y = 186; y < 194; ++y) {
            const float t = float(y - 186) / 7;
            // The ribbon's first and last rows are painted at 0.6 to soften its edges.
            image.paint(x, y, mix(hex(0xFF70C0), hex(0x6020A0), t), fade * (y == 186 || y == 193 ? 0.6f : 1));
        }
    }

    // The balls sit 22 and 30 pixels outside the lettering's ends, with opposite turns so they
    // roll towards each other.
    paintSphere(image, left - ballRadius - 22, 120, ballRadius, hex(0xFF3E9E), hex(0x2A0630), 4, hex(0xFFE9F6), 0.5f);
    paintSphere(image, left + width + ballRadius + 30, 120, ballRadius, hex(0x2FD8FF), hex(0x041A40), 4, hex(0xF0FFFF),
                -0.6f);

    // The lettering is rendered after the ribbon and balls have been painted.
    const Plane text = renderText(message, style, 1600, 240, left, baseline);
    const auto [top, bottom] = coveredRows(text);
    LogoStyle logo;
    logo.fill = {{0.00f, hex(0xFFFFE8)}, {0.22f, hex(0xFFE070)}, {0.50f, hex(0xFF9A20)},
                 {0.51f, hex(0xB02010)}, {0.70f, hex(0xFF5A30)}, {1.0f, hex(0xFFD080)}};
    logo.outline = hex(0x300818);
    logo.outlineWidth = 3.5f;
    logo.glow = hex(0xA02A60);
    logo.glowStrength = 0.8f;
    logo.glowRadius = 7;
    logo.bevelRadius = 3;
    logo.bevel = 1.3f;
    // The gradient spans the covered rows from top to bottom, rather than running to the baseline
    // as the title's does.
    paintLogo(image, text, float(top), float(bottom), logo);
    // The glints are placed relative to the lettering's left edge and its topmost covered row.
    paintGlint(image, left + 26, float(top) + 4, 18, hex(0xFFFFFF));
    paintGlint(image, left + width * 0.62f, float(top) + 10, 12, hex(0xFFF8E0));
    return image;
}

}  // namespace artwork
