/*
 * Blurs and grows single-channel planes. blur copies the input twice and runs a box pass along
 * rows into the second copy, then along columns back into the first, three times over, so the
 * result ends in the first copy. dilate takes, for each pixel, the strongest weighted value within
 * a round footprint.
 */
#include <algorithm>

#include "Artwork.h"

namespace artwork {

namespace {

void boxPass(const std::vector<float>& in, std::vector<float>& out, int count, int stride, int lines,
             int lineStride, int radius) {
    const float scale = 1.0f / float(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        const size_t base = size_t(line) * size_t(lineStride);
        // Positions past either end clamp to the end sample, so edges repeat their outermost
        // value. With radius 1 the first output is (v0 + v0 + v1) / 3, and each later output adds
        // the entering sample and drops the leaving one.
        auto value = [&](int i) { return in[base + size_t(std::clamp(i, 0, count - 1)) * size_t(stride)]; };
        float sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += value(i);
        for (int i = 0; i < count; ++i) {
            out[base + size_t(i) * size_t(stride)] = sum * scale;
            sum += value(i + radius + 1) - value(i - radius);
        }
    }
}

}  // namespace

Plane blur(const Plane& in, int radius) {
    Plane a = in, b = in;
    if (radius <= 0) return a;
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(a.v, b.v, a.width, 1, a.height, a.width, radius);
        boxPass(b.v, a.v, a.height, a.width, a.width, 1, radius);
    }
    return a;
}

Plane dilate(const Plane& in, float radius) {
    Plane out(in.width, in.height);
    const int r = int(std::ceil(radius));
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const float d = std::sqrt(float(dx * dx + dy * dy));
                    // Offsets up to radius + 0.5 count, weighted by radius + 0.5 - d. For radius
                    // 1.5, offset (1, 1) gets 0.59 and (2, 0) gets 0. Offsets that fall off the
                    // plane are skipped.
                    if (d > radius + 0.5f) continue;
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= in.width || sy >= in.height) continue;
                    // Soft footprint edge keeps the grown outline anti-aliased.
                    best = std::max(best, in.at(sx, sy) * clamp01(radius + 0.5f - d));
                }
            out.at(x, y) = best;
        }
    return out;
}

}  // namespace artwork
