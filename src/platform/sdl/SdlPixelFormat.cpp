#include "platform/sdl/SdlPixelFormat.h"

#include <SDL.h>

namespace lumiroll {

ScreenFormat screenFormatOf(uint32_t sdlPixelFormat) {
    int bitsPerPixel = 0;
    Uint32 red = 0, green = 0, blue = 0, alpha = 0;
    if (!SDL_PixelFormatEnumToMasks(sdlPixelFormat, &bitsPerPixel, &red, &green, &blue, &alpha)) {
        return {0, 0, 0, 0};
    }
    // SDL counts the colour bits (15 for 5-5-5, 24 for XRGB8888); the selection wants the
    // storage size, as the row layout depends on it.
    return {SDL_BYTESPERPIXEL(sdlPixelFormat) * 8u, red, green, blue};
}

PixelConverter converterForSdlFormat(uint32_t sdlPixelFormat) {
    const ScreenFormat format = screenFormatOf(sdlPixelFormat);
    return selectPixelConverter(format.bitCount, format.redMask, format.greenMask, format.blueMask);
}

}  // namespace lumiroll
