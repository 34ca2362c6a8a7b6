#include "effects/PointCloud.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "effects/Angles.h"
#include "effects/Random.h"
#include "effects/Truncate.h"
#include "image/Picture.h"
#include "platform/ResourceIds.h"

namespace lumiroll {

static_assert(std::numeric_limits<double>::is_iec559, "projection relies on IEEE division by zero");

namespace {

constexpr float eyeZ = 150.0f;
constexpr uint32_t spriteTransparent = 0xFF0000;

// Components of an XRGB8888 colour scaled by b / 255.
uint32_t shade(uint32_t colour, int32_t b) {
    const uint32_t scale = static_cast<uint32_t>(b);
    return ((colour >> 16 & 0xFF) * scale / 255) << 16 | ((colour >> 8 & 0xFF) * scale / 255) << 8 |
           (colour & 0xFF) * scale / 255;
}

// Screen fields are 32-bit and wrap like the machine's adds; an unprojectable point sits at
// -2147483648 and an offset must not turn that into undefined behaviour.
int32_t wrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

float randomCoordinate() { return static_cast<float>(rand() % 300 - 150); }

}  // namespace

PointCloud::PointCloud(int32_t count) : PointCloud(count, loadPicture(spriteResource)) {}

PointCloud::PointCloud(int32_t n, Surface* spritePicture)
    : count(n), sprite(spritePicture), spriteOrder(n) {
    for (int i = 0; i < 256; ++i) {
        const double angle = i * radiansPer256thTurn;
        sines[i] = static_cast<float>(std::sin(angle));
        cosines[i] = static_cast<float>(std::cos(angle));
    }
    const size_t size = static_cast<size_t>(std::max(n, 0));
    points = std::make_unique<CloudPoint[]>(size);
    for (size_t i = 0; i < size; ++i) {
        CloudPoint& p = points[i];
        p.screenX = p.screenY = p.brightness = 0;
        // Three draws in the order x, y, z; the sequence is shared with the rest of start-up.
        p.x = randomCoordinate();
        p.y = randomCoordinate();
        p.z = randomCoordinate();
        p.colour = 0xFFFFFF;
        p.visible = 1;
    }
}

PointCloud::~PointCloud() { freeSurface(sprite); }

void PointCloud::setAngles(int32_t ax, int32_t ay, int32_t az) {
    angleX = static_cast<uint8_t>(ax);  // low 8 bits: modulo 256, negative angles included
    angleY = static_cast<uint8_t>(ay);
    angleZ = static_cast<uint8_t>(az);
}

void PointCloud::setPosition(int32_t index, float x, float y, float z) {
    if (index < 0 || index >= count) return;
    points[index].x = x;
    points[index].y = y;
    points[index].z = z;
}

void PointCloud::setColour(int32_t index, uint32_t colour) {
    if (index < 0 || index >= count) return;
    points[index].colour = colour;
}

void PointCloud::project(const Surface& target) {
    // Double arithmetic on single-precision inputs; Z1, Y2 and D are stored as floats and the
    // brightness uses Z3 as a float, the other intermediates stay double.
    const double sx = sines[angleX], cx = cosines[angleX];
    const double sy = sines[angleY], cy = cosines[angleY];
    const double sz = sines[angleZ], cz = cosines[angleZ];
    const double centreX = target.width * 0.5 - extentX * 0.5;
    const double centreY = target.height * 0.5 - extentY * 0.5;
    for (int32_t i = 0; i < count; ++i) {
        CloudPoint& p = points[i];
        if (p.visible == 0) continue;
        const double x = p.x, y = p.y, z = p.z;
        const double x1 = cy * x - sy * z;
        const float z1 = static_cast<float>(cy * z + sy * x);
        const float y2 = static_cast<float>(cz * y - sz * x1);
        const double x2 = sz * y + cz * x1;
        const double z3 = cx * z1 - sx * y2;
        const double y3 = sx * z1 + cx * y2;
        const float d = static_cast<float>(z3 - eyeZ);
        // d may be 0: IEEE gives an infinity or NaN, which truncToInt32OrMin turns into INT32_MIN.
        p.screenX = wrappingAdd(truncToInt32OrMin(x2 * -150.0 / d + centreX), offsetX);
        p.screenY = wrappingAdd(truncToInt32OrMin(y3 * -150.0 / d + centreY), offsetY);
        const int32_t t = std::clamp(truncToInt32OrMin(eyeZ - static_cast<double>(static_cast<float>(z3))), 0, 255);
        p.brightness = 255 - t;
    }
}

void PointCloud::drawPixels(Surface& target, uint32_t key) {
    project(target);
    const int32_t w = target.width, h = target.height;
    for (int32_t i = 0; i < count; ++i) {
        const CloudPoint& p = points[i];
        if (p.visible == 0) continue;
        // Column 0 never receives a point.
        if (p.screenX <= 0 || p.screenX >= w || p.screenY < 0 || p.screenY >= h) continue;
        uint32_t& pixel = target.pixels[static_cast<size_t>(p.screenY) * w + p.screenX];
        if (pixel == key) pixel = shade(p.colour, p.brightness);
    }
}

void PointCloud::drawSprites(Surface& target) {
    project(target);
    // The ordering reads nothing but brightness, so it works on the brightness values instead
    // of whole record copies, in buffers kept from construction; projection is over by now, so
    // the records read through the ordered indices are what a copy would hold.
    for (int32_t i = 0; i < count; ++i) spriteOrder.brightness[i] = points[i].brightness;
    spriteOrder.arrange(count);
    if (sprite == nullptr) return;  // a missing picture resource leaves nothing to draw

    const int32_t w = target.width, h = target.height;
    const int32_t spriteWidth = sprite->width;
    const int32_t hw = spriteWidth / 2, hh = sprite->height / 2;
    // levels[c] = trunc(c x f) for the current s: the per-channel product, computed once per
    // brightness instead of per pixel. The ordering brings equal brightnesses together.
    uint32_t levels[256];
    int32_t levelsFor = -1;
    for (int32_t n = 0; n < count; ++n) {
        const CloudPoint& p = points[spriteOrder.order[n]];
        if (p.visible == 0) continue;
        const int32_t s = std::min(2 * p.brightness, 255);
        if (s != levelsFor) {
            const float f = static_cast<float>(s) * 0.00392156886f;  // one float rounding of s / 255
            // Each product in double, truncated toward zero (all of them lie in 0..255).
            for (uint32_t c = 0; c < 256; ++c) levels[c] = static_cast<uint32_t>(c * static_cast<double>(f));
            levelsFor = s;
        }
        // Sprite offsets dx in [-hw, hw) and dy in [-hh, hh), clipped so that 0 < X < w and
        // 0 <= Y < h; 64-bit because a point that could not be projected sits at INT32_MIN.
        const int64_t firstDx = std::max<int64_t>(-hw, int64_t{1} - p.screenX);
        const int64_t endDx = std::min<int64_t>(hw, int64_t{w} - p.screenX);
        const int64_t firstDy = std::max<int64_t>(-hh, -int64_t{p.screenY});
        const int64_t endDy = std::min<int64_t>(hh, int64_t{h} - p.screenY);
        for (int64_t dy = firstDy; dy < endDy; ++dy) {
            const uint32_t* sourceRow = sprite->pixels + (dy + hh) * spriteWidth;
            uint32_t* destinationRow = target.pixels + (p.screenY + dy) * w;
            for (int64_t dx = firstDx; dx < endDx; ++dx) {
                const uint32_t pixel = sourceRow[dx + hw];
                if (pixel == spriteTransparent) continue;
                destinationRow[p.screenX + dx] =
                    levels[pixel >> 16 & 0xFF] << 16 | levels[pixel >> 8 & 0xFF] << 8 | levels[pixel & 0xFF];
            }
        }
    }
}

void advanceStars(PointCloud& stars, float step) {
    for (int32_t i = 0; i < stars.count; ++i) {
        float& z = stars.points[i].z;
        z = z + step;  // a float sum is the double sum rounded once
        if (z > eyeZ) z = z - 300.0f;
    }
}

void advanceStarsClamped(PointCloud& stars, float step) {
    for (int32_t i = 0; i < stars.count; ++i) {
        float& z = stars.points[i].z;
        z = z + step;
        if (z > eyeZ) z = eyeZ;
    }
}

void placeStars(PointCloud& stars) {
    for (int32_t i = 0; i < stars.count; ++i) {
        // Drawn in the order z, y, x: the reverse of the constructor's.
        const float z = randomCoordinate();
        const float y = randomCoordinate();
        const float x = randomCoordinate();
        stars.setPosition(i, x, y, z);
        stars.setColour(i, 0xFFFFFF);
    }
}

}  // namespace lumiroll
