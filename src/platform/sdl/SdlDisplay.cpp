#include "platform/sdl/SdlDisplay.h"

#include <SDL.h>
#include <sched.h>
#include <stdlib.h>

#include <cstdio>

#include "platform/sdl/QuitSignals.h"
#include "platform/sdl/SdlPixelFormat.h"
#include "platform/sdl/WaylandConnection.h"
#include "platform/sdl/X11Connection.h"
#include "viewer/Letterbox.h"

namespace lumiroll {

namespace {

// Shift, Ctrl, Alt and the like, pressed on their own.
bool isModifier(SDL_Keycode key) {
    switch (key) {
        case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL: case SDLK_LALT: case SDLK_RALT:
        case SDLK_LGUI: case SDLK_RGUI: case SDLK_MODE: case SDLK_CAPSLOCK: case SDLK_NUMLOCKCLEAR:
            return true;
        default:
            return false;
    }
}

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

// An accelerated renderer on a GL that rasterises on the processor (Mesa's llvmpipe, as under
// Xvfb) costs more than the converters; it is taken only when asked for by name
// (SDL_RENDER_DRIVER).
bool reallyAccelerated(const SDL_RendererInfo& info) {
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return false;
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked != nullptr && *asked != '\0') return true;
    if (SDL_strncmp(info.name, "opengl", 6) != 0) return true;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (name == nullptr) return true;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (SDL_strstr(reinterpret_cast<const char*>(name), software) != nullptr) return false;
    return true;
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

    // A monitor or a zoom that is not there is replaced by one that is, with a word about it.
    int monitor = settings.monitor;
    const int monitors = SDL_GetNumVideoDisplays();
    if (monitor >= monitors) {
        std::fprintf(stderr, "lumiroll: there is no monitor %d (%d found); opening on monitor 0\n", monitor,
                     monitors);
        monitor = 0;
    }
    const int32_t wantedZoom = settings.zoom < 1 ? 1 : settings.zoom;
    int32_t zoomFactor = wantedZoom;
    SDL_Rect usable;
    const bool knowsUsable = SDL_GetDisplayUsableBounds(monitor, &usable) == 0;
    if (knowsUsable) zoomFactor = fittingZoom(zoomFactor, usable.w, usable.h, width, height);
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED_DISPLAY(monitor), SDL_WINDOWPOS_CENTERED_DISPLAY(monitor),
                              width * zoomFactor, height * zoomFactor, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        closeDisplay();
        return 0;
    }
    watchX11Connection(window);
    watchWaylandConnection(window);
    if (icon != nullptr) giveIcon(window, *icon);
    frameWidth = width;
    frameHeight = height;
    const ScreenFormat screen = screenFormatOf(SDL_GetWindowPixelFormat(window));
    const bool deepScreen = screen.bitCount >= 24 && screen.redMask != 0;
    // Last, a GL that rasterises on the processor: under Wayland there is no window
    // framebuffer for the software renderer to draw into.
    if (!(deepScreen && openRenderer(true)) && !openRenderer(false) && !(deepScreen && openRenderer(true, true))) {
        closeDisplay();
        return 0;
    }
    if (knowsUsable && zoomFactor > 1) zoomFactor = fitFramedWindow(usable, zoomFactor);
    if (zoomFactor < wantedZoom)
        std::fprintf(stderr, "lumiroll: a %dx window does not fit on the screen; zooming %dx instead\n", wantedZoom,
                     zoomFactor);
    quitRequested = 0;
    lost.clear();
    zoomWhenRestored = 0;
    SDL_DisableScreenSaver();
    if (settings.fullscreen) setFullscreen(true);
    return 1;
}

// The caption and the frame must fit in the usable area as well. Their size is known only once
// the window manager has framed the window, after the first events, and only after the
// renderer is made: trying an OpenGL one makes SDL create the window afresh where it was
// last reported. A zoom whose window does not fit is lowered then, the window centred.
int32_t SdlDisplay::fitFramedWindow(const SDL_Rect& usable, int32_t zoomFactor) {
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return zoomFactor;
    const int32_t framed =
        fittingZoom(zoomFactor, usable.w - left - right, usable.h - top - bottom, frameWidth, frameHeight);
    if (framed == zoomFactor) return zoomFactor;
    // Placed in numbers: SDL centres by the size it last heard of, which may be the old one.
    const int outerWidth = frameWidth * framed + left + right;
    const int outerHeight = frameHeight * framed + top + bottom;
    SDL_SetWindowSize(window, frameWidth * framed, frameHeight * framed);
    SDL_SetWindowPosition(window, usable.x + (usable.w - outerWidth) / 2 + left,
                          usable.y + (usable.h - outerHeight) / 2 + top);
    return framed;
}

// Makes the renderer and the back surface for one of the two ways to the screen; an accelerated
// one `evenOnProcessor` is taken also on a GL that rasterises on the processor.
bool SdlDisplay::openRenderer(bool accelerated, bool evenOnProcessor) {
    Uint32 flags = SDL_RENDERER_SOFTWARE;
    if (accelerated) flags = SDL_RENDERER_ACCELERATED | (settings.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u);
    renderer = SDL_CreateRenderer(window, -1, flags);
    if (renderer == nullptr) return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // The accelerated renderer takes the frame's own format; the software one draws straight
    // into the window's framebuffer, so the frame is converted into that format once.
    const Uint32 format = accelerated ? Uint32{SDL_PIXELFORMAT_RGB888} : SDL_GetWindowPixelFormat(window);
    if ((accelerated && !evenOnProcessor && !reallyAccelerated(info)) ||
        !backSurface.open(renderer, format, frameWidth, frameHeight)) {
        backSurface.close();
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        return false;
    }
    vsync = accelerated && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (accelerated) {
        path = std::string("accelerated (") + info.name + ", the XRGB8888 frame scaled by the renderer)";
    } else {
        const char* name = SDL_GetPixelFormatName(format);
        if (SDL_strncmp(name, "SDL_PIXELFORMAT_", 16) == 0) name += 16;
        path = std::string("software (the converter to ") + name + ")";
    }
    return true;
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
        if (fullscreen && SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) == 0) {
            // Fullscreen keeps the frame's shape, centred between black bars.
            const ScreenRect box = letterbox(outputWidth, outputHeight, frameWidth, frameHeight, settings.integerScale);
            const SDL_Rect target{box.x, box.y, box.width, box.height};
            shown = backSurface.present(pixels, &target);
        } else {
            shown = backSurface.present(pixels, nullptr);
        }
    }
    if (!vsync) sched_yield();
    return shown;
}

void SdlDisplay::closeDisplay() {
    if (!lost.empty()) {
        // Taking the window down would talk to a server that is gone, and SDL waits for its
        // answer for ever. The process ends soon; what it holds goes with it.
        backSurface.forget();
        renderer = nullptr;
        window = nullptr;
        videoStarted = false;
    }
    backSurface.close();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if (window != nullptr) SDL_DestroyWindow(window);
    window = nullptr;
    fullscreen = false;
    vsync = false;
    path.clear();
    commands.clear();
    helpShown = false;
    if (videoStarted) {
        unwatchX11Connection();
        unwatchWaylandConnection();
        SDL_ShowCursor(SDL_ENABLE);
        SDL_EnableScreenSaver();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted = false;
    }
}

bool SdlDisplay::isHidden() const {
    return window != nullptr && (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void SdlDisplay::waitForMessages(int32_t milliseconds) {
    // Sleeps on the window system's connection; an event ends the wait early.
    if (window != nullptr && lost.empty() && !x11ConnectionLost()) SDL_WaitEventTimeout(nullptr, milliseconds);
}

int SdlDisplay::pumpMessages() {
    // A quit signal ends the show as Esc does.
    if (quitSignal() != 0) quitRequested = 1;
    SDL_Event event;
    while (lost.empty() && SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            quitRequested = 1;
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
            quitRequested = 1;
        } else if (event.type == SDL_WINDOWEVENT &&
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && zoomWhenRestored != 0) {
            zoom(zoomWhenRestored);
            zoomWhenRestored = 0;
        } else if (event.type == SDL_KEYDOWN && helpShown) {
            // The list of keys goes with the next key, which does nothing else (but quit).
            if (isModifier(event.key.keysym.sym)) continue;
            helpShown = false;
            commands.push_back(ViewerCommand::hideHelp);
            if (event.key.keysym.sym == SDLK_ESCAPE) quitRequested = 1;
        } else if (event.type == SDL_KEYDOWN) {
            const bool repeat = event.key.repeat != 0;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            const auto once = [&](ViewerCommand command) {
                if (!repeat) commands.push_back(command);
            };
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE: quitRequested = 1; break;
                // In fullscreen the window's size is the screen's: zooming waits for the window.
                case SDLK_1: if (!fullscreen) zoom(1); break;
                case SDLK_2: if (!fullscreen) zoom(2); break;
                case SDLK_4: if (!fullscreen) zoom(4); break;
                case SDLK_F11: if (!repeat) setFullscreen(!fullscreen); break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: if (alt && !repeat) setFullscreen(!fullscreen); break;
                case SDLK_F12: once(ViewerCommand::screenshot); break;
                case SDLK_SPACE: once(ViewerCommand::pause); break;
                // Held down, the arrows go on seeking.
                case SDLK_LEFT:
                    commands.push_back(shift ? ViewerCommand::seekBackShort : ViewerCommand::seekBack);
                    break;
                case SDLK_RIGHT:
                    commands.push_back(shift ? ViewerCommand::seekForwardShort : ViewerCommand::seekForward);
                    break;
                case SDLK_PAGEUP: once(ViewerCommand::previousScene); break;
                case SDLK_PAGEDOWN: once(ViewerCommand::nextScene); break;
                case SDLK_HOME: once(ViewerCommand::home); break;
                case SDLK_m: once(ViewerCommand::mute); break;
                case SDLK_F1:
                    if (!repeat) {
                        helpShown = true;
                        commands.push_back(ViewerCommand::help);
                    }
                    break;
                default: break;
            }
        }
        if (x11ConnectionLost()) break;
    }
    // Every call on a broken connection fails from now on: the show closes down.
    if (x11ConnectionLost() && lost.empty()) lost = x11LostLine();
    if (waylandConnectionLost() && lost.empty()) lost = waylandLostLine();
    if (!lost.empty()) quitRequested = 1;
    return quitRequested;
}

bool SdlDisplay::nextCommand(ViewerCommand& command) {
    if (commands.empty()) return false;
    command = commands.front();
    commands.pop_front();
    return true;
}

// Desktop fullscreen on the window's monitor, without the cursor. Leaving it puts the window
// back at its old size and place (not every video driver does that by itself).
void SdlDisplay::setFullscreen(bool on) {
    if (window == nullptr || on == fullscreen) return;
    if (on) {
        SDL_GetWindowSize(window, &windowed.w, &windowed.h);
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    }
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    fullscreen = on;
    SDL_ShowCursor(on ? SDL_DISABLE : SDL_ENABLE);
    if (!on) {
        SDL_SetWindowSize(window, windowed.w, windowed.h);
        SDL_SetWindowPosition(window, windowed.x, windowed.y);
    }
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
