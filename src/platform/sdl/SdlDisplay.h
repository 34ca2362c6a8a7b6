#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "image/Surface.h"
#include "platform/Display.h"
#include "platform/sdl/SdlBackSurface.h"

struct SDL_Rect;
struct SDL_Window;

namespace lumiroll {

// The window on Linux: one resizable SDL2 window whose client area shows the frame stretched to
// its whole size, or fullscreen on the desktop with the frame kept 4:3 between black bars. Esc
// and closing the window request quit; the keys 1, 2 and 4 zoom the client area to that many
// times the frame size; F11 and Alt+Enter toggle fullscreen; F12, Space, the arrows, Page Up
// and Down, Home, M and F1 become the viewer's commands.
//
// Two ways to the screen: on 24- and 32-bit screens an accelerated renderer, when SDL has one,
// takes the XRGB8888 frame as it is and scales it; everywhere else (and when that fails) the
// software renderer and the converter for the screen's format, whose exact pixels are tested.
class SdlDisplay final : public Display {
public:
    // SDL's offscreen and dummy video drivers show nothing, and SDL picks them on its own when
    // there is no display; they count as no display unless `allowHeadlessDriver` is set, which
    // only the platform's own tests do.
    explicit SdlDisplay(const DisplaySettings& settings = {}, bool allowHeadlessDriver = false)
        : settings(settings), allowHeadlessDriver(allowHeadlessDriver) {}
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;
    ~SdlDisplay() override { closeDisplay(); }

    int openDisplay(const char* title, int32_t width, int32_t height) override;
    int presentFrame(const uint32_t* pixels) override;
    void closeDisplay() override;
    int pumpMessages() override;
    bool nextCommand(ViewerCommand& command) override;
    bool claimsVsync() const override { return vsync; }
    std::string presentationPath() const override { return path; }
    bool isHidden() const override;
    void waitForMessages(int32_t milliseconds) override;
    std::string lostReason() const override { return lost; }

    // The window icon, a 32 x 32 picture in ARGB8888 as decodeIcon gives it (alpha in the top
    // byte): given to the window when it opens, or at once when it is open already. The window
    // keeps its own copy; null leaves SDL's default.
    void setIcon(const Surface* iconPicture);

    // The open window, or null.
    SDL_Window* sdlWindow() const { return window; }
    bool isFullscreen() const { return fullscreen; }

private:
    bool openRenderer(bool accelerated, bool evenOnProcessor = false);
    int32_t fitFramedWindow(const SDL_Rect& usable, int32_t zoomFactor);
    void zoom(int factor);
    void setFullscreen(bool on);

    DisplaySettings settings;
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
    bool fullscreen = false;
    struct {
        int x, y, w, h;
    } windowed{};  // where the window was before fullscreen
    bool vsync = false;
    std::string path;
    std::string lost;  // why the window system went away; empty while it is there
    std::deque<ViewerCommand> commands;
    bool helpShown = false;  // F1's list is over the picture: the next key only hides it
};

}  // namespace lumiroll
