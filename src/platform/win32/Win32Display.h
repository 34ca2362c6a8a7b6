#pragma once
#include <windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "display/PixelConverter.h"
#include "platform/Display.h"

struct IDirectDraw;
struct IDirectDrawSurface;
struct IDirectDrawClipper;

namespace lumiroll {

// The Windows desktop: one window presented through DirectDraw (windowed, normal cooperative
// level), and the thread's message queue. The window procedure finds its display through the
// window's user data, so each display object owns everything it made.
//
// Fullscreen (F11, Alt+Enter) makes the same window a borderless popup covering its monitor;
// the frame keeps its shape there, enlarged by whole factors into the back surface and blitted
// between black bars, and the cursor and the zoom commands are off. F12 asks for a screenshot.
class Win32Display final : public Display {
public:
    // System-menu commands; the zoom factor is the id's low three bits.
    static constexpr UINT zoom1Command = 1025;
    static constexpr UINT zoom2Command = 1026;
    static constexpr UINT zoom4Command = 1028;

    explicit Win32Display(const DisplaySettings& settings = {}) : settings(settings) {}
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
    bool nextCommand(ViewerCommand& command) override;
    std::string presentationPath() const override;
    // Minimised, or not shown at all.
    bool isHidden() const override;
    // MsgWaitForMultipleObjects on the message queue and the quit event.
    void waitForMessages(int32_t milliseconds) override;

    // An event object that, once signalled from any thread, ends the show as Esc does: the
    // pump answers 1 from then on, and a wait ends at once.
    void setQuitEvent(HANDLE event) { quitEvent = event; }
    // Called from the window procedure when the session ends (WM_ENDSESSION): Windows may end
    // the process as soon as that message is handled, so whatever must not be left running
    // (the sound) is stopped here; the pump then answers 1 as for Esc.
    void setSessionEndHandler(std::function<void()> handler) { sessionEnding = std::move(handler); }

    // The converter openDisplay chose for the screen (null before it), for the tests.
    PixelConverter converter() const { return rowConverter; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Stretches the back surface onto the client area; does nothing while there is no surface.
    void blitToWindow();
    void zoom(WPARAM command);
    SIZE measureFrame();
    bool dpiChanged(UINT dpi, const RECT& suggested);
    void setFullscreen(bool on);
    // The factor the frame is enlarged by in the back surface, and the surface for it.
    int32_t backSurfaceScale() const;
    void restoreScreenSaver();
    bool makeBackSurface(int32_t scale);
    // Handles the keys of the viewer; true when the key was one of them.
    bool viewerKey(UINT message, WPARAM key, LPARAM flags);

    DisplaySettings settings;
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
    int32_t bytesPerPixel = 0;
    // The back surface holds the frame enlarged this many times (fullscreen only).
    int32_t backScale = 1;
    int32_t refusedBackScale = 0;  // a factor whose surface could not be made
    std::vector<uint8_t> convertedRow;  // one frame row in the screen's format
    bool fullscreen = false;
    bool barsPending = false;  // the black bars around the fullscreen frame are to be filled
    bool helpShown = false;    // F1's list is over the picture: the next key only hides it
    // Where the window was, and its style, before fullscreen.
    WINDOWPLACEMENT windowed{};
    LONG_PTR windowedStyle = 0;
    std::deque<ViewerCommand> commands;
    // The screen saver is switched off while the display is open; this is what it was before.
    bool screenSaverSwitchedOff = false;
    BOOL screenSaverWasActive = FALSE;
    HANDLE quitEvent = nullptr;
    bool quitSeen = false;
    std::function<void()> sessionEnding;
};

}  // namespace lumiroll
