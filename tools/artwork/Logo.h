#pragma once
// Shaded lettering: a gradient fill, a bevel lit from the upper left, an outline and a glow, all
// anti-aliased from FreeType's coverage.
#include "Artwork.h"

namespace artwork {

struct GradientStop {
    float at;  // 0 top of the letters, 1 their baseline
    Rgb colour;
};

struct LogoStyle {
    std::vector<GradientStop> fill;
    Rgb outline;
    float outlineWidth = 2;
    Rgb glow;
    float glowStrength = 0;
    int glowRadius = 6;
    int bevelRadius = 2;
    float bevel = 1;  // strength of the lighting
};

Rgb gradient(const std::vector<GradientStop>& stops, float t);

// Paints the lettering whose coverage is `text`; the fill gradient runs from row top to row bottom.
void paintLogo(Image& image, const Plane& text, float top, float bottom, const LogoStyle& style);

// A four-pointed glint of the given arm length centred on (x, y).
void paintGlint(Image& image, float x, float y, float arm, Rgb colour);

// A glossy ball lit from the upper left, anti-aliased at its edge; `bands` > 0 adds stripes of the
// second colour that wrap around it like a rolling ball's.
void paintSphere(Image& image, float cx, float cy, float radius, Rgb base, Rgb deep, int bands = 0,
                 Rgb bandColour = {}, float turn = 0);

// Rows that hold any coverage: first and one past the last.
std::pair<int, int> coveredRows(const Plane& plane);

}  // namespace artwork
