#pragma once
#include <windows.h>

#include <cstdint>

#include "display/PixelConverter.h"
#include "platform/Display.h"

struct IDirectDraw;
struct IDirectDrawSurface;
struct IDirectDrawClipper;

namespace lumiroll {

// The Windows desktop: one window presented through DirectDraw (windowed, normal cooperative
// level), and the thread's message queue. The window procedure finds its display through the
// window's user data, so each display object owns everything it made.
class Win32Display final : public Display {
public:
    // System-menu commands; the zoom factor is the id's low three bits.
    static constexpr UINT zoom1Command = 1025;
    static constexpr UINT zoom2Command = 1026;
    static constexpr UINT zoom4Command = 1028;

    Win32Display() = default;
    Win32Display(const Win32Display&) = delete;
    Win32Display& operator=(const Win32Display&) = delete;
    ~Win32Display() override { closeDisplay(); }

    // 1 on success; 0 at the first failing step, leaving what was made for closeDisplay.
    int openDisplay(const char* title, int32_t width, int32_t height) override;
    // 1 when the frame was shown, 0 when the back surface could not be locked.
    int presentFrame(const uint32_t* pixels) override;
    void closeDisplay() override;
    // PeekMessageA until the queue is empty, dispatching everything to the window procedure;
    // 1 once WM_QUIT (posted for Esc or close) came by.
    int pumpMessages() override;

    // The converter openDisplay chose for the screen (null before it), for the tests.
    PixelConverter converter() const { return rowConverter; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Stretches the back surface onto the client area; does nothing while there is no surface.
    void blitToWindow();
    void zoom(WPARAM command);

    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    HWND window = nullptr;
    HMENU systemMenu = nullptr;
    // The outer size that gives a client area of exactly the frame size: the base of every zoom.
    int32_t outerWidth = 0;
    int32_t outerHeight = 0;
    HMODULE library = nullptr;
    IDirectDraw* directDraw = nullptr;
    IDirectDrawSurface* primary = nullptr;
    IDirectDrawSurface* back = nullptr;
    IDirectDrawClipper* clipper = nullptr;
    PixelConverter rowConverter = nullptr;
    // The screen saver is switched off while the display is open; this is what it was before.
    bool screenSaverSwitchedOff = false;
    BOOL screenSaverWasActive = FALSE;
};

}  // namespace lumiroll
