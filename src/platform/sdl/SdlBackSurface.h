#pragma once
#include <cstdint>

#include "display/PixelConverter.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace lumiroll {

// The frame on its way to the screen: a streaming texture in a pixel format a converter
// serves (the screen's own for the software renderer, XRGB8888 itself for an accelerated one),
// filled row by row and scaled with nearest-neighbour sampling.
class SdlBackSurface {
public:
    SdlBackSurface() = default;
    SdlBackSurface(const SdlBackSurface&) = delete;
    SdlBackSurface& operator=(const SdlBackSurface&) = delete;
    ~SdlBackSurface() { close(); }

    // 1 when a converter serves the format and the texture was made, else 0.
    int open(SDL_Renderer* renderer, uint32_t sdlPixelFormat, int32_t width, int32_t height);
    // Converts the frame into the texture and presents it stretched over the whole output, or
    // into `target` with black around it; 0 when the lock failed and the frame was dropped.
    int present(const uint32_t* pixels, const SDL_Rect* target);
    void close();
    // Lets go of the texture without destroying it, for a renderer that can no longer be asked.
    void forget() { texture = nullptr; renderer = nullptr; }

private:
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    PixelConverter converter = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

}  // namespace lumiroll
