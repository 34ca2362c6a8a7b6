#include "platform/sdl/SdlBackSurface.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace lumiroll {
namespace {

// A frame whose width leaves padding at the end of each texture row in the 24- and 16-bit
// formats, and whose colours use every bit of every channel.
constexpr int32_t width = 5;
constexpr int32_t height = 3;
constexpr int scale = 2;

std::vector<uint32_t> testFrame() {
    std::vector<uint32_t> frame(width * height);
    uint32_t value = 0x00F1E2D3;
    for (uint32_t& pixel : frame) {
        pixel = value & 0xFFFFFF;
        value = value * 1664525u + 1013904223u;
    }
    frame[0] = 0x00FFFFFF;
    frame[1] = 0x00070307;  // below the kept bits of every 16-bit format
    return frame;
}

struct Layout {
    uint32_t format;
    int redBits, greenBits, blueBits;
};

// The screen layouts no X server under test can make (BGR, packed 24-bit) beside the usual ones:
// the bytes a converter writes must mean the same colours to SDL as they do to the converter.
const Layout layouts[] = {
    {SDL_PIXELFORMAT_XRGB8888, 8, 8, 8}, {SDL_PIXELFORMAT_ARGB8888, 8, 8, 8},
    {SDL_PIXELFORMAT_XBGR8888, 8, 8, 8}, {SDL_PIXELFORMAT_ABGR8888, 8, 8, 8},
    {SDL_PIXELFORMAT_RGB24, 8, 8, 8},    {SDL_PIXELFORMAT_BGR24, 8, 8, 8},
    {SDL_PIXELFORMAT_RGB565, 5, 6, 5},   {SDL_PIXELFORMAT_BGR565, 5, 6, 5},
    {SDL_PIXELFORMAT_RGB555, 5, 5, 5},   {SDL_PIXELFORMAT_BGR555, 5, 5, 5},
    {SDL_PIXELFORMAT_ARGB1555, 5, 5, 5},
};

uint32_t keep(uint32_t channel, int bits) { return channel >> (8 - bits); }

TEST(SdlBackSurface, PresentsEveryLayoutStretchedWithTheRightColours) {
    const std::vector<uint32_t> frame = testFrame();
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(SDL_GetPixelFormatName(layout.format));
        SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, width * scale, height * scale, 32,
                                                             SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(output, nullptr);
        SDL_FillRect(output, nullptr, 0xFF00FFFF);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(output);
        ASSERT_NE(renderer, nullptr);
        {
            SdlBackSurface back;
            ASSERT_EQ(back.open(renderer, layout.format, width, height), 1);
            ASSERT_EQ(back.present(frame.data(), nullptr), 1);
        }
        for (int y = 0; y < height * scale; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(output->pixels) + y * output->pitch);
            for (int x = 0; x < width * scale; ++x) {
                // Nearest neighbour: every output pixel is one frame pixel, unblended.
                const uint32_t want = frame[y / scale * width + x / scale];
                const uint32_t got = row[x];
                ASSERT_EQ(keep(got >> 16 & 0xFF, layout.redBits),
                          keep(want >> 16 & 0xFF, layout.redBits)) << x << "," << y;
                ASSERT_EQ(keep(got >> 8 & 0xFF, layout.greenBits),
                          keep(want >> 8 & 0xFF, layout.greenBits)) << x << "," << y;
                ASSERT_EQ(keep(got & 0xFF, layout.blueBits), keep(want & 0xFF, layout.blueBits))
                    << x << "," << y;
            }
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(output);
    }
}

TEST(SdlBackSurface, RefusesLayoutsNoConverterServes) {
    SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(output);
    ASSERT_NE(renderer, nullptr);
    for (uint32_t format : {SDL_PIXELFORMAT_INDEX8, SDL_PIXELFORMAT_RGB444,
                            SDL_PIXELFORMAT_ARGB2101010}) {
        SdlBackSurface back;
        EXPECT_EQ(back.open(renderer, format, width, height), 0) << SDL_GetPixelFormatName(format);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(output);
}

}  // namespace
}  // namespace lumiroll
