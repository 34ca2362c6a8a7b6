/*
 * Holds one streaming texture the size of the frame, plus a converter for its pixel format. open
 * must succeed before present is called. present locks the texture, converts each row into it and
 * copies the result to the renderer. close, which open also runs first, destroys the texture and
 * clears the renderer and converter.
 */
#include "platform/sdl/SdlBackSurface.h"

#include <SDL.h>

#include "platform/sdl/SdlPixelFormat.h"

namespace lumiroll {

int SdlBackSurface::open(SDL_Renderer* target, uint32_t sdlPixelFormat, int32_t frameWidth,
                         int32_t frameHeight) {
    // Reopening first releases the earlier texture, so a failed open leaves nothing behind.
    close();
    converter = converterForSdlFormat(sdlPixelFormat);
    if (converter == nullptr) return 0;
    texture = SDL_CreateTexture(target, sdlPixelFormat, SDL_TEXTUREACCESS_STREAMING, frameWidth,
                                frameHeight);
    if (texture == nullptr) return 0;
    // Set on the texture itself: a hint could be overridden from the environment.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    renderer = target;
    width = frameWidth;
    height = frameHeight;
    return 1;
}

int SdlBackSurface::present(const uint32_t* pixels, const SDL_Rect* target) {
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) return 0;
    auto* row = static_cast<uint8_t*>(locked);
    // The frame is packed at width pixels per row, while the texture's rows step by the pitch SDL
    // returns.
    for (int32_t y = 0; y < height; ++y, row += pitch, pixels += width) {
        converter(pixels, row, static_cast<unsigned>(width));
    }
    SDL_UnlockTexture(texture);
    if (target != nullptr) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer);
    }
    SDL_RenderCopy(renderer, texture, nullptr, target);
    SDL_RenderPresent(renderer);
    return 1;
}

void SdlBackSurface::close() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    texture = nullptr;
    renderer = nullptr;
    converter = nullptr;
}

}  // namespace lumiroll
