// The point sprite: a 16 x 16 glassy blue ball lit from the upper left, with a white highlight and
// a dark rim, on pure red (the transparent colour). Edges are decided, not blended, so no ball pixel
// picks up the red.
#include <algorithm>

#include "Pieces.h"

namespace artwork {

namespace {

struct Light {
    float x, y, z;
};

Light normalised(float x, float y, float z) {
    const float l = std::sqrt(x * x + y * y + z * z);
    return {x / l, y / l, z / l};
}

}  // namespace

Image sprite() {
    Image image(16, 16);
    const float cx = 7.5f, cy = 7.5f, radius = 7.6f;
    const Light key = normalised(-0.55f, -0.65f, 0.75f);
    const Rgb base = hex(0x3F8CFF), deep = hex(0x081A52), white = hex(0xFFFFFF), bounce = hex(0x7FE0FF);
    constexpr int samples = 4;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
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
                    const float diffuse = std::max(0.0f, px * key.x + py * key.y + nz * key.z);
                    // Reflection of the light about the normal, seen from the front.
                    const float rz = 2 * (px * key.x + py * key.y + nz * key.z) * nz - key.z;
                    const float specular = std::pow(std::max(0.0f, rz), 28.0f);
                    const float rim = std::pow(1 - nz, 2.0f);
                    Rgb c = mix(deep, base, 0.25f + 0.75f * diffuse);
                    c = c + bounce * (0.35f * smooth(0.2f, 0.9f, py) * rim);  // light bounced up from below
                    c = mix(c, deep, 0.55f * smooth(0.55f, 1.0f, std::sqrt(rr)));
                    c = mix(c, white, clamp01(specular * 1.1f));
                    sum = sum + c;
                }
            if (inside * 2 < samples * samples) continue;
            // Partly covered edge pixels darken towards the rim instead of blending with the red.
            const float coverage = float(inside) / float(samples * samples);
            image.paint(x, y, sum * (1.0f / float(inside)) * (0.55f + 0.45f * coverage), 1);
        }
    return image;
}

}  // namespace artwork
