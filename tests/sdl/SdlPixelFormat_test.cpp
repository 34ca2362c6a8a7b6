/*
 * Checks how SDL pixel formats map to the program's screen description and to a pixel converter.
 * screenFormatOf gives the storage size in bits and the red, green and blue masks, and zeros for
 * planar or unknown formats. converterForSdlFormat gives one converter per RGB layout, or null.
 */
#include "platform/sdl/SdlPixelFormat.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace lumiroll {
namespace {

TEST(SdlPixelFormat, ReportsStorageSizeAndMasks) {
    struct Case {
        uint32_t format;
        ScreenFormat expected;
    };
    // Expected bit counts are storage sizes, and RGB24's masks follow memory byte order, so red,
    // the first byte, has mask 0xFF.
    const Case cases[] = {
        {SDL_PIXELFORMAT_XRGB8888, {32, 0xFF0000, 0xFF00, 0xFF}},  // SDL counts 24 bits here
        {SDL_PIXELFORMAT_RGB24, {24, 0xFF, 0xFF00, 0xFF0000}},     // bytes R, G, B in memory
        {SDL_PIXELFORMAT_RGB555, {16, 0x7C00, 0x3E0, 0x1F}},       // SDL counts 15 bits here
        {SDL_PIXELFORMAT_BGR565, {16, 0x1F, 0x7E0, 0xF800}},
        {SDL_PIXELFORMAT_YV12, {0, 0, 0, 0}},
        {SDL_PIXELFORMAT_UNKNOWN, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const ScreenFormat got = screenFormatOf(c.format);
        EXPECT_EQ(got.bitCount, c.expected.bitCount) << SDL_GetPixelFormatName(c.format);
        EXPECT_EQ(got.redMask, c.expected.redMask) << SDL_GetPixelFormatName(c.format);
        EXPECT_EQ(got.greenMask, c.expected.greenMask) << SDL_GetPixelFormatName(c.format);
        EXPECT_EQ(got.blueMask, c.expected.blueMask) << SDL_GetPixelFormatName(c.format);
    }
}

TEST(SdlPixelFormat, ChoosesTheConverterForEveryRgbLayout) {
    // BGR24 and RGB24 map crosswise to convertRgb24 and convertBgr24. The alpha-carrying 32-bit
    // formats share the converters of their X variants.
    const std::pair<uint32_t, PixelConverter> cases[] = {
        {SDL_PIXELFORMAT_XRGB8888, convertCopy32}, {SDL_PIXELFORMAT_ARGB8888, convertCopy32},
        {SDL_PIXELFORMAT_XBGR8888, convertSwap32}, {SDL_PIXELFORMAT_ABGR8888, convertSwap32},
        {SDL_PIXELFORMAT_BGR24, convertRgb24},     {SDL_PIXELFORMAT_RGB24, convertBgr24},
        {SDL_PIXELFORMAT_RGB565, convertRgb565},   {SDL_PIXELFORMAT_BGR565, convertBgr565},
        {SDL_PIXELFORMAT_RGB555, convertRgb555},   {SDL_PIXELFORMAT_BGR555, convertBgr555},
        {SDL_PIXELFORMAT_ARGB1555, convertRgb555},  // the alpha mask is not looked at
        // Screens no converter serves.
        {SDL_PIXELFORMAT_INDEX8, nullptr},         {SDL_PIXELFORMAT_RGB332, nullptr},
        {SDL_PIXELFORMAT_RGB444, nullptr},         {SDL_PIXELFORMAT_ARGB2101010, nullptr},
        {SDL_PIXELFORMAT_RGBX8888, nullptr},       {SDL_PIXELFORMAT_YUY2, nullptr},
        {SDL_PIXELFORMAT_UNKNOWN, nullptr},
    };
    // Function pointers are compared, so each format must map to exactly the converter listed.
    for (const auto& [format, converter] : cases) {
        EXPECT_EQ(converterForSdlFormat(format), converter) << SDL_GetPixelFormatName(format);
    }
}

}  // namespace
}  // namespace lumiroll
