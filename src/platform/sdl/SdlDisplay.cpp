#include "platform/sdl/SdlDisplay.h"

#include <SDL.h>
#include <sched.h>
#include <stdlib.h>

namespace lumiroll {

namespace {

// Drivers that "succeed" without showing anything; SDL falls back to offscreen by itself when
// there is no display. evdev is the dummy driver with keyboard input from the console.
bool isHeadlessDriver(const char* name) {
    if (name == nullptr) return true;
    static const char* const headlessDrivers[] = {"offscreen", "dummy", "evdev"};
    for (const char* headless : headlessDrivers) {
        if (SDL_strcasecmp(name, headless) == 0) return true;
    }
    return false;
}

void giveIcon(SDL_Window* window, const Surface& icon) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels, icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (picture == nullptr) return;
    SDL_SetWindowIcon(window, picture);
    SDL_FreeSurface(picture);
}

}  // namespace

int SdlDisplay::openDisplay(const char* title, int32_t width, int32_t height) {
    closeDisplay();
    // With no desktop to show a window on there is nothing to try, and probing for one would
    // only make the display libraries complain on standard error.
    if (!allowHeadlessDriver && getenv("DISPLAY") == nullptr && getenv("WAYLAND_DISPLAY") == nullptr)
        return 0;
    // SDL prefers a DirectColor visual and fills its colour ramps only approximately for 5- and
    // 6-bit channels (black comes out as 8, 0, 8 on a 5-6-5 screen); TrueColor shows the
    // converted pixels as they are.
    setenv("SDL_VIDEO_X11_NODIRECTCOLOR", "1", 1);
    // The software renderer stretches straight into the window's own framebuffer, which is in
    // the screen's format: one conversion per pixel and one copy, on any machine. Left to
    // itself SDL would put that framebuffer on an OpenGL texture of another format and
    // convert every pixel a second time.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    // Video on its own: a combined initialisation would fail as a whole for a missing sound card.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
    videoStarted = true;
    if (!allowHeadlessDriver && isHeadlessDriver(SDL_GetCurrentVideoDriver())) {
        closeDisplay();
        return 0;
    }

    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE);
    if (window != nullptr && icon != nullptr) giveIcon(window, *icon);
    if (window != nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr ||
        !backSurface.open(renderer, SDL_GetWindowPixelFormat(window), width, height)) {
        closeDisplay();
        return 0;
    }
    frameWidth = width;
    frameHeight = height;
    quitRequested = 0;
    zoomWhenRestored = 0;
    SDL_DisableScreenSaver();
    return 1;
}

int SdlDisplay::presentFrame(const uint32_t* pixels) {
    if (window == nullptr) return 0;
    int shown = 1;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetWindowSize(window, &outputWidth, &outputHeight);
    // A minimised or empty client area shows nothing, so nothing is converted for it.
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) == 0 && outputWidth > 0 &&
        outputHeight > 0) {
        shown = backSurface.present(pixels);
    }
    sched_yield();
    return shown;
}

void SdlDisplay::closeDisplay() {
    backSurface.close();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if (window != nullptr) SDL_DestroyWindow(window);
    window = nullptr;
    if (videoStarted) {
        SDL_EnableScreenSaver();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted = false;
    }
}

int SdlDisplay::pumpMessages() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            quitRequested = 1;
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
            quitRequested = 1;
        } else if (event.type == SDL_WINDOWEVENT &&
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && zoomWhenRestored != 0) {
            zoom(zoomWhenRestored);
            zoomWhenRestored = 0;
        } else if (event.type == SDL_KEYDOWN) {
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE: quitRequested = 1; break;
                case SDLK_1: zoom(1); break;
                case SDLK_2: zoom(2); break;
                case SDLK_4: zoom(4); break;
                default: break;
            }
        }
    }
    return quitRequested;
}

void SdlDisplay::setIcon(const Surface* iconPicture) {
    icon = iconPicture;
    if (window != nullptr && icon != nullptr) giveIcon(window, *icon);
}

// The client area becomes factor times the frame, centred on the screen (partly off it when it
// is larger). A window manager keeps a maximised window's size, and puts it back in its old
// place whenever it gets round to it: such a window is restored first and zoomed once its size
// has changed.
void SdlDisplay::zoom(int factor) {
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) {
        zoomWhenRestored = factor;
        SDL_RestoreWindow(window);
        return;
    }
    SDL_SetWindowSize(window, frameWidth * factor, frameHeight * factor);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace lumiroll
