#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "effects/SpriteOrder.h"
#include "image/Surface.h"

namespace lumiroll {

struct CloudPoint {
    float x;  // model space: +x right, +y down, eye at z = 150 looking toward -z
    float y;
    float z;
    int32_t screenX;  // written by PointCloud::project
    int32_t screenY;
    int32_t brightness;  // 255 at the eye, 0 at 255 units and farther
    uint32_t colour;     // used by drawPixels only
    int32_t visible;     // zero: neither projected nor drawn
};

// A fixed number of points turned by three 8-bit angles and projected in perspective.
// The scene script writes offsetX/offsetY and the logo builder writes `visible` directly.
class PointCloud {
public:
    // Random points, the sprite from its picture resource.
    explicit PointCloud(int32_t count);
    // The same with a sprite of the caller's; the cloud takes ownership (freeSurface).
    PointCloud(int32_t count, Surface* sprite);
    ~PointCloud();
    PointCloud(const PointCloud&) = delete;
    PointCloud& operator=(const PointCloud&) = delete;

    // Each angle modulo 256.
    void setAngles(int32_t ax, int32_t ay, int32_t az);
    // Ignored for an index outside 0..count-1.
    void setPosition(int32_t index, float x, float y, float z);
    void setColour(int32_t index, uint32_t colour);

    // Fills screenX, screenY and brightness of every visible point.
    void project(const Surface& target);
    // Projects, then draws each visible point as one shaded pixel where the target equals key.
    void drawPixels(Surface& target, uint32_t key);
    // Projects, then draws each visible point as the shaded sprite, dimmest first.
    void drawSprites(Surface& target);

    std::unique_ptr<CloudPoint[]> points;
    int32_t count;
    int32_t extentX = 1;
    int32_t extentY = 1;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    std::array<float, 256> sines;
    std::array<float, 256> cosines;
    uint8_t angleX = 0;
    uint8_t angleY = 0;
    uint8_t angleZ = 0;
    Surface* sprite;  // owned; 16x16, pure red 0xFF0000 is transparent

private:
    SpriteOrder spriteOrder;  // drawSprites' ordering, sized once so a frame allocates nothing
};

// Star motion: every point, visible or not, moves `step` along z.
// Wrapping: beyond 150 the star goes 300 back, keeping the overshoot.
void advanceStars(PointCloud& stars, float step);
// Holding: beyond 150 the star stays at 150, in the eye's plane, and is no longer drawn.
void advanceStarsClamped(PointCloud& stars, float step);
// Content set-up of the starfield: fresh random positions (drawn z, y, x) and white.
void placeStars(PointCloud& stars);

}  // namespace lumiroll
