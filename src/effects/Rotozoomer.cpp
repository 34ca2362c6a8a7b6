#include "effects/Rotozoomer.h"

#include <cmath>

#include "effects/Angles.h"
#include "effects/Truncate.h"

namespace lumiroll {

namespace {

constexpr uint32_t kSourcePixels = 320 * 240;
// 1440 angle steps to a turn, on 3.141592: a quarter turn falls short.
constexpr double radiansPerRotozoomStep = showPi / 720;

// Arithmetic shift of a 16.16 value held as raw bits.
inline int32_t wholePart(uint32_t fixed) { return static_cast<int32_t>(fixed) >> 16; }

}  // namespace

RotozoomSteps Rotozoomer::steps(int32_t angle, float scale) {
    const double a = angle * radiansPerRotozoomStep;
    const double s = static_cast<double>(scale) * 65535.0;
    // Scales above about 32768 take the products beyond the int32 range: they saturate.
    return {truncToInt32Saturating(s * std::sin(a)), truncToInt32Saturating(s * std::cos(a))};
}

void Rotozoomer::draw(const Surface& source, Surface& destination, int32_t angle, float scale) {
    const int32_t width = destination.width;
    const int32_t height = destination.height;
    if (width <= 0 || height <= 0) return;

    // All fixed-point arithmetic is 32-bit two's complement, done on uint32_t so that it
    // wraps by definition. With the show's scales (-4..6) and a 320x240 frame nothing ever
    // wraps; beyond that the coordinates wrap around as 32-bit machine arithmetic does,
    // and the index below stays inside the source whatever they hold.
    const RotozoomSteps step = steps(angle, scale);
    const uint32_t sA = static_cast<uint32_t>(step.sA);
    const uint32_t cA = static_cast<uint32_t>(step.cA);
    const uint32_t stride = static_cast<uint32_t>(width);
    uint32_t uRow = (cA - sA + 65536u) * static_cast<uint32_t>(width / 2);
    uint32_t vRow = (sA - cA + 65536u) * static_cast<uint32_t>(height / 2);

    const uint32_t* texture = source.pixels;
    uint32_t* out = destination.pixels;
    for (int32_t y = 0; y < height; ++y) {
        uint32_t u = uRow;
        uint32_t v = vRow;
        for (int32_t x = 0; x < width; ++x) {
            // The wrap works on the linear index: |o| mod 76800. Indices already in range
            // skip the division; |INT32_MIN| is 2^31, which uint32_t holds.
            const uint32_t o = stride * static_cast<uint32_t>(wholePart(v)) +
                               static_cast<uint32_t>(wholePart(u));
            uint32_t index = o;
            if (index >= kSourcePixels) {
                const uint32_t magnitude = static_cast<int32_t>(o) < 0 ? 0u - o : o;
                index = magnitude % kSourcePixels;
            }
            *out++ = texture[index];
            u += cA;
            v += sA;
        }
        uRow -= sA;
        vRow += cA;
    }
}

}  // namespace lumiroll
