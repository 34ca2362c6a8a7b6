#pragma once
#include <cstdint>

#include "platform/sdl/SdlBackSurface.h"
#include "platform/Display.h"
#include "image/Surface.h"

struct SDL_Window;

namespace lumiroll {

// The window on Linux: one resizable SDL2 window whose client area shows the frame stretched to
// its whole size. Esc and closing the window request quit; the keys 1, 2 and 4 zoom the client
// area to that many times the frame size.
class SdlDisplay final : public Display {
public:
    // SDL's offscreen and dummy video drivers show nothing, and SDL picks them on its own when
    // there is no display; they count as no display unless `allowHeadlessDriver` is set, which
    // only the platform's own tests do.
    explicit SdlDisplay(bool allowHeadlessDriver = false) : allowHeadlessDriver(allowHeadlessDriver) {}
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;
    ~SdlDisplay() override { closeDisplay(); }

    int openDisplay(const char* title, int32_t width, int32_t height) override;
    int presentFrame(const uint32_t* pixels) override;
    void closeDisplay() override;
    int pumpMessages() override;

    // The window icon, a 32 x 32 picture in ARGB8888 as decodeIcon gives it (alpha in the top
    // byte): given to the window when it opens, or at once when it is open already. The window
    // keeps its own copy; null leaves SDL's default.
    void setIcon(const Surface* iconPicture);

    // The open window, or null.
    SDL_Window* sdlWindow() const { return window; }

private:
    void zoom(int factor);

    const bool allowHeadlessDriver;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SdlBackSurface backSurface;
    const Surface* icon = nullptr;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    int quitRequested = 0;
    int zoomWhenRestored = 0;
};

}  // namespace lumiroll
