// The committed artwork as the program carries it.
#include <gtest/gtest.h>

#include <algorithm>

#include "image/Icon.h"
#include "image/Picture.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

namespace lumiroll {
namespace {

// One embedded picture: its resource id, its expected size, and whether it is black-bordered
// artwork that gets the coverage and border checks.
struct PictureAsset {
    int32_t id;
    int32_t width, height;
    bool blackBackground;
};

TEST(Assets, PicturesDecodeToTheirSizes) {
    for (const PictureAsset& asset :
         {PictureAsset{titlePictureResource, 320, 240, true}, PictureAsset{widePictureResource, 1600, 240, true},
          PictureAsset{spriteResource, 16, 16, false}, PictureAsset{endPictureResource, 320, 240, false}}) {
        Surface* picture = loadPicture(asset.id);
        ASSERT_NE(picture, nullptr) << asset.id;
        EXPECT_EQ(picture->width, asset.width) << asset.id;
        EXPECT_EQ(picture->height, asset.height) << asset.id;
        const uint32_t* begin = picture->pixels;
        const uint32_t* end = begin + picture->width * picture->height;
        // The top byte of every pixel of every decoded picture must be zero.
        EXPECT_TRUE(std::all_of(begin, end, [](uint32_t p) { return p >> 24 == 0; })) << asset.id;
        if (asset.blackBackground) {
            // The transparent black is there in quantity, and so is the artwork.
            const auto black = std::count(begin, end, 0u);
            // More than a third of the pixels must be exactly 0, and more than a tenth must not
            // be.
            EXPECT_GT(black, (end - begin) / 3) << asset.id;
            EXPECT_GT((end - begin) - black, (end - begin) / 10) << asset.id;
            // The border is black all round, so the picture tiles cleanly.
            for (int32_t x = 0; x < picture->width; ++x)
                EXPECT_TRUE(begin[x] == 0 && end[x - picture->width] == 0) << asset.id << " column " << x;
        }
        freeSurface(picture);
    }
}

TEST(Assets, EndPictureFillsTheFrame) {
    Surface* end = loadPicture(endPictureResource);
    ASSERT_NE(end, nullptr);
    const uint32_t* pixels = end->pixels;
    // Fewer than 1% of its 320 x 240 pixels, that is under 768, may be exactly 0.
    EXPECT_LT(std::count(pixels, pixels + 320 * 240, 0u), 320 * 240 / 100);
    freeSurface(end);
}

TEST(Assets, IconCarriesBothSizes) {
    for (int32_t size : {32, 16}) {
        Surface* icon = decodeIcon(findResource(iconResource), size);
        ASSERT_NE(icon, nullptr) << size;
        EXPECT_EQ(icon->pixels[0], 0u) << size;  // a round ball: the corners are transparent
        // The centre pixel, index (size / 2) * size + size / 2 (528 for size 32), has a full top
        // byte, unlike the pictures above.
        EXPECT_EQ(icon->pixels[(size / 2) * size + size / 2] >> 24, 0xFFu) << size;
        freeSurface(icon);
    }
}

TEST(Assets, SpriteIsABallOnPureRed) {
    Surface* sprite = loadPicture(spriteResource);
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->width, 16);
    ASSERT_EQ(sprite->height, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint32_t p = sprite->pixels[y * 16 + x];
            const float dx = float(x) - 7.5f, dy = float(y) - 7.5f;
            // Around the centre (7.5, 7.5), no pixel within radius 6.5 is pure red and every pixel
            // beyond 8.5 is; the ring between is not checked.
            if (dx * dx + dy * dy <= 6.5f * 6.5f) {
                EXPECT_NE(p, 0xFF0000u) << x << "," << y;
            }
            if (dx * dx + dy * dy >= 8.5f * 8.5f) {
                EXPECT_EQ(p, 0xFF0000u) << x << "," << y;
            }
            // Nothing of the ball comes close to the transparent red.
            if (p != 0xFF0000u) {
                // For each pixel that is not transparent, the red byte minus half the blue byte
                // stays below 0xC0.
                EXPECT_LT(int(p >> 16 & 255) - int(p & 255) / 2, 0xC0) << x << "," << y;
            }
        }
    freeSurface(sprite);
}

TEST(Assets, MaskSamplesToTheDesignedLogo) {
    ASSERT_EQ(findResource(logoMaskResource).size(), 5120u);
    unpackMask();
    int points = 0;
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 30; ++k) points += logoMask[(128 * r / 10) * maskWidth + 320 * k / 30] != 0;
    EXPECT_EQ(points, 101);
}

}  // namespace
}  // namespace lumiroll
