/*
 * Places a frame in an output area keeping its proportions. letterbox uses either the largest
 * whole factor from fittingZoom or an exact fit to the width or to the height, then centres the
 * result.
 */
#include "viewer/Letterbox.h"

namespace lumiroll {

ScreenRect letterbox(int32_t outputWidth, int32_t outputHeight, int32_t frameWidth, int32_t frameHeight,
                     bool wholeFactor) {
    if (outputWidth <= 0 || outputHeight <= 0 || frameWidth <= 0 || frameHeight <= 0) return {0, 0, 0, 0};
    int64_t width;
    int64_t height;
    // The large `wanted` leaves the output area as the only limit, so this is the largest whole
    // factor that fits, or 1 if none does. For 1920 x 1080 and a 320 x 240 frame the factor is 4,
    // giving 1280 x 960 at (320, 60).
    const int32_t factor = fittingZoom(1 << 20, outputWidth, outputHeight, frameWidth, frameHeight);
    // fittingZoom returns 1 even when 1x does not fit, so the fit is checked here before the
    // factor is used.
    if (wholeFactor && int64_t{factor} * frameWidth <= outputWidth && int64_t{factor} * frameHeight <= outputHeight) {
        width = int64_t{factor} * frameWidth;
        height = int64_t{factor} * frameHeight;
    } else if (int64_t{outputWidth} * frameHeight <= int64_t{outputHeight} * frameWidth) {
        // Narrower than the frame: full width, bars above and below.
        width = outputWidth;
        // For a 1000 x 1000 output: 1000 x 240 / 320 = 750 high, placed at y = 125.
        height = int64_t{outputWidth} * frameHeight / frameWidth;
    } else {
        height = outputHeight;
        width = int64_t{outputHeight} * frameWidth / frameHeight;
    }
    return {static_cast<int32_t>((outputWidth - width) / 2), static_cast<int32_t>((outputHeight - height) / 2),
            static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

int32_t fittingZoom(int32_t wanted, int32_t usableWidth, int32_t usableHeight, int32_t frameWidth,
                    int32_t frameHeight) {
    if (frameWidth <= 0 || frameHeight <= 0) return 1;
    int64_t zoom = wanted;
    if (zoom > usableWidth / frameWidth) zoom = usableWidth / frameWidth;
    if (zoom > usableHeight / frameHeight) zoom = usableHeight / frameHeight;
    // Never returns below 1, even for an area smaller than the frame.
    return zoom < 1 ? 1 : static_cast<int32_t>(zoom);
}

}  // namespace lumiroll
