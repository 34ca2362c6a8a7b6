/*
 * Painting pieces shared by the pictures: a gradient lookup, a four-armed glint, a shaded striped
 * ball and layered logo text. paintLogo lays a soft glow, then a grown outline, then the text
 * fill. The fill is coloured by gradient across the rows that coveredRows finds and shaded by a
 * bevel. Each layer goes over the one before through Image::paint.
 */
#include "Logo.h"

#include <algorithm>

namespace artwork {

Rgb gradient(const std::vector<GradientStop>& stops, float t) {
    // Stops must rise in position; t below the first stop or above the last takes the end colour.
    // Two stops at the same position give a hard step without dividing by zero, because the
    // earlier stop has already returned.
    if (t <= stops.front().at) return stops.front().colour;
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].at)
            return mix(stops[i - 1].colour, stops[i].colour, (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
    return stops.back().colour;
}

void paintGlint(Image& image, float x, float y, float arm, Rgb colour) {
    const int reach = int(arm) + 2;
    for (int py = int(y) - reach; py <= int(y) + reach; ++py)
        for (int px = int(x) - reach; px <= int(x) + reach; ++px) {
            const float dx = std::fabs(float(px) + 0.5f - x), dy = std::fabs(float(py) + 0.5f - y);
            // Each arm fades as (1 - distance / arm)^2.5 along its length and as a Gaussian across
            // it. The core is a round Gaussian whose width scales with arm, and the strongest of
            // the three wins.
            const float horizontal = std::pow(clamp01(1 - dx / arm), 2.5f) * std::exp(-dy * dy * 1.2f);
            const float vertical = std::pow(clamp01(1 - dy / arm), 2.5f) * std::exp(-dx * dx * 1.2f);
            const float core = std::exp(-(dx * dx + dy * dy) / (arm * 0.18f));
            image.paint(px, py, colour, clamp01(std::max({horizontal, vertical, core})));
        }
}

void paintSphere(Image& image, float cx, float cy, float radius, Rgb base, Rgb deep, int bands, Rgb bandColour,
                 float turn) {
    const float lx = -0.5f, ly = -0.62f, lz = 0.6f;
    const float ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    constexpr int samples = 4;
    // Each pixel takes 4 x 4 samples. Coverage is the share of samples inside the disc, and colour
    // is the mean over those samples only, so a pixel with 8 samples inside gets coverage 0.5 at
    // full colour.
    for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
        for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x) {
            Rgb sum;
            int inside = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const float px = (float(x) + (float(sx) + 0.5f) / samples - cx) / radius;
                    const float py = (float(y) + (float(sy) + 0.5f) / samples - cy) / radius;
                    const float rr = px * px + py * py;
                    if (rr > 1) continue;
                    ++inside;
                    const float nz = std::sqrt(1 - rr);
                    // d is the cosine between the hemisphere normal (px, py, nz) and the fixed
                    // light direction.
                    const float d = (px * lx + py * ly + nz * lz) / ll;
                    Rgb surface = base;
                    if (bands > 0) {
                        // Stripes follow meridians of a ball tilted by `turn`.
                        const float u = px * std::cos(turn) - nz * std::sin(turn);
                        const float w = px * std::sin(turn) + nz * std::cos(turn);
                        // After a rotation of turn radians about the vertical axis, longitude runs
                        // from 0 to 2π. The sine then gives bands light and bands dark stripes,
                        // with edges softened over ±0.08.
                        const float longitude = std::atan2(u, w) + 3.14159265f;
                        const float stripe = std::sin(longitude * float(bands));
                        surface = mix(base, bandColour, smooth(-0.08f, 0.08f, stripe));
                    }
                    Rgb c = mix(deep, surface, 0.2f + 0.8f * std::max(0.0f, d));
                    // rz is the z part of the light reflected about the normal; with the viewer on
                    // +z, its 30th power gives the highlight. The step after it darkens the rim
                    // towards deep, by up to half, beyond 0.6 of the radius.
                    const float rz = 2 * d * nz - lz / ll;
                    c = mix(c, hex(0xFFFFFF), clamp01(std::pow(std::max(0.0f, rz), 30.0f) * 1.2f));
                    c = mix(c, deep, 0.5f * smooth(0.6f, 1.0f, std::sqrt(rr)));
                    sum = sum + c;
                }
            if (inside > 0) image.paint(x, y, sum * (1.0f / float(inside)), float(inside) / float(samples * samples));
        }
}

std::pair<int, int> coveredRows(const Plane& plane) {
    int first = plane.height, last = -1;
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x)
            if (plane.at(x, y) > 0.5f) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
    // Returns a half-open row range of values above 0.5; an empty plane gives {height, 0}.
    return {first, last + 1};
}

void paintLogo(Image& image, const Plane& text, float top, float bottom, const LogoStyle& style) {
    const Plane outline = dilate(text, style.outlineWidth);
    if (style.glowStrength > 0) {
        // The glow starts one pixel wider than the outline, is blurred by glowRadius, and is
        // capped at full coverage after scaling by glowStrength.
        const Plane glow = blur(dilate(text, style.outlineWidth + 1), style.glowRadius);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                image.paint(x, y, style.glow, std::min(1.0f, glow.at(x, y) * style.glowStrength));
    }
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) image.paint(x, y, style.outline, outline.at(x, y));

    // The bevel: a blurred copy of the coverage as a height field, lit from the upper left.
    const Plane height = blur(text, style.bevelRadius);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float a = text.at(x, y);
            if (a <= 0) continue;
            const float gx = height.clamped(x + 1, y) - height.clamped(x - 1, y);
            const float gy = height.clamped(x, y + 1) - height.clamped(x, y - 1);
            // Slopes facing up-left catch the light, down-right fall into shade.
            const float light = (-gx * 0.6f - gy * 0.8f) * 2.2f * style.bevel;
            const float t = (float(y) - top) / (bottom - top);
            Rgb c = gradient(style.fill, t);
            if (light > 0) c = mix(c, hex(0xFFFFFF), clamp01(light * 0.9f));
            else c = c * clamp01(1 + light * 0.8f);
            image.paint(x, y, c, a);
        }
}

}  // namespace artwork
