// The committed artwork as the program carries it.
#include <gtest/gtest.h>

#include "image/Picture.h"
#include "image/Resource.h"

namespace lumiroll {
namespace {

TEST(Assets, SpriteIsABallOnPureRed) {
    Surface* sprite = loadPicture(116);
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->width, 16);
    ASSERT_EQ(sprite->height, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint32_t p = sprite->pixels[y * 16 + x];
            const float dx = float(x) - 7.5f, dy = float(y) - 7.5f;
            if (dx * dx + dy * dy <= 6.5f * 6.5f) {
                EXPECT_NE(p, 0xFF0000u) << x << "," << y;
            }
            if (dx * dx + dy * dy >= 8.5f * 8.5f) {
                EXPECT_EQ(p, 0xFF0000u) << x << "," << y;
            }
            // Nothing of the ball comes close to the transparent red.
            if (p != 0xFF0000u) {
                EXPECT_LT(int(p >> 16 & 255) - int(p & 255) / 2, 0xC0) << x << "," << y;
            }
        }
    freeSurface(sprite);
}

TEST(Assets, MaskSamplesToTheDesignedLogo) {
    ASSERT_EQ(findResource(117).size(), 5120u);
    unpackMask();
    int points = 0;
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 30; ++k) points += logoMask[(128 * r / 10) * maskWidth + 320 * k / 30] != 0;
    EXPECT_EQ(points, 101);
}

}  // namespace
}  // namespace lumiroll
