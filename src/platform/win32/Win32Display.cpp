#include "platform/win32/Win32Display.h"

#include <ddraw.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/ResourceIds.h"
#include "viewer/Letterbox.h"

namespace lumiroll {

namespace {

using DirectDrawCreateFunction = HRESULT(WINAPI*)(GUID*, LPDIRECTDRAW*, IUnknown*);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW;

// A window of this size centred on a monitor; >> halves toward minus infinity, so a window
// larger than the monitor starts left of and above it.
POINT centredPosition(const RECT& monitor, int32_t width, int32_t height) {
    return {monitor.left + ((monitor.right - monitor.left - width) >> 1),
            monitor.top + ((monitor.bottom - monitor.top - height) >> 1)};
}

// The largest zoom, up to `wanted`, whose window with this frame and caption fits the work area.
int32_t zoomFitting(int32_t wanted, const RECT& work, SIZE frame, int32_t width, int32_t height) {
    return fittingZoom(wanted, (work.right - work.left) - frame.cx, (work.bottom - work.top) - frame.cy, width, height);
}

// The frame and caption of the window at `dpi`, where user32 can tell them beforehand: it has
// AdjustWindowRectExForDpi from Windows 10 1607 on, and Wine may lack it.
bool frameForDpi(UINT dpi, SIZE& frame) {
    static const auto adjust = reinterpret_cast<AdjustWindowRectExForDpiFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "AdjustWindowRectExForDpi")));
    RECT rect{0, 0, 0, 0};
    if (!adjust || !adjust(&rect, windowStyle, FALSE, 0, dpi)) return false;
    frame = {rect.right - rect.left, rect.bottom - rect.top};
    return true;
}

MONITORINFO monitorInfo(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoA(monitor, &info)) {
        const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        info.rcMonitor = screen;
        info.rcWork = screen;
    }
    return info;
}

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    reinterpret_cast<std::vector<HMONITOR>*>(list)->push_back(monitor);
    return TRUE;
}

// The monitors in EnumDisplayMonitors' order, the primary one moved to the front: monitor 0 is
// the one the window has always opened on, and SDL counts them the same way.
std::vector<HMONITOR> displayMonitors() {
    std::vector<HMONITOR> monitors;
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&monitors));
    for (size_t i = 1; i < monitors.size(); ++i) {
        if (monitorInfo(monitors[i]).dwFlags & MONITORINFOF_PRIMARY) {
            const HMONITOR primary = monitors[i];
            monitors.erase(monitors.begin() + static_cast<std::ptrdiff_t>(i));
            monitors.insert(monitors.begin(), primary);
            break;
        }
    }
    if (monitors.empty()) monitors.push_back(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
    return monitors;
}

const char* formatName(PixelConverter converter) {
    const std::pair<PixelConverter, const char*> names[] = {
        {convertCopy32, "xrgb8888"}, {convertSwap32, "xbgr8888"}, {convertRgb24, "rgb24"},
        {convertBgr24, "bgr24"},     {convertRgb565, "rgb565"},   {convertBgr565, "bgr565"},
        {convertRgb555, "rgb555"},   {convertBgr555, "bgr555"}};
    for (const auto& [known, name] : names)
        if (known == converter) return name;
    return "an unknown format";
}

// Writes each of `count` pixels of `bytes` bytes `factor` times side by side.
void widenRow(const uint8_t* source, uint8_t* destination, unsigned count, int32_t bytes, int32_t factor) {
    if (bytes == 4) {
        for (unsigned x = 0; x < count; ++x, source += 4)
            for (int32_t copy = 0; copy < factor; ++copy, destination += 4) std::memcpy(destination, source, 4);
    } else if (bytes == 2) {
        for (unsigned x = 0; x < count; ++x, source += 2)
            for (int32_t copy = 0; copy < factor; ++copy, destination += 2) std::memcpy(destination, source, 2);
    } else {
        for (unsigned x = 0; x < count; ++x, source += bytes)
            for (int32_t copy = 0; copy < factor; ++copy, destination += bytes) std::memcpy(destination, source, bytes);
    }
}

template <typename Interface>
void release(Interface*& object) {
    if (!object) return;
    object->Release();
    object = nullptr;
}

}  // namespace

int Win32Display::openDisplay(const char* title, int32_t width, int32_t height) {
    frameWidth = width;
    frameHeight = height;

    library = LoadLibraryA("ddraw.dll");
    if (!library) return 0;
    auto directDrawCreate = reinterpret_cast<DirectDrawCreateFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, "DirectDrawCreate")));
    if (!directDrawCreate) return 0;
    if (FAILED(directDrawCreate(nullptr, &directDraw, nullptr))) return 0;

    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(iconResource));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = title;
    RegisterClassA(&windowClass);

    // The monitor asked for, or the first one, with a word about it.
    const std::vector<HMONITOR> monitors = displayMonitors();
    size_t monitorIndex = static_cast<size_t>(settings.monitor < 0 ? 0 : settings.monitor);
    if (monitorIndex >= monitors.size()) {
        std::fprintf(stderr, "lumiroll: there is no monitor %zu (%zu found); opening on monitor 0\n", monitorIndex,
                     monitors.size());
        monitorIndex = 0;
    }
    const MONITORINFO monitor = monitorInfo(monitors[monitorIndex]);

    RECT outer{0, 0, width, height};
    AdjustWindowRect(&outer, windowStyle, FALSE);
    POINT position = centredPosition(monitor.rcMonitor, outer.right - outer.left, outer.bottom - outer.top);
    window = CreateWindowExA(0, title, title, windowStyle, position.x, position.y, outer.right - outer.left,
                             outer.bottom - outer.top, nullptr, nullptr, nullptr, nullptr);
    if (!window) return 0;
    // Before this, only creation's own messages come by, and they all take the default handling.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    // The frame and caption as they came out on this monitor: with per-monitor DPI awareness
    // their thickness follows the monitor's scale, where AdjustWindowRect counts with the
    // system's. The client area must be exact for the picture to stay sharp.
    const SIZE frame = measureFrame();

    // The first zoom, lowered to the largest whose window fits the monitor's work area.
    int32_t factor = settings.zoom < 1 ? 1 : settings.zoom;
    const int32_t fitting = zoomFitting(factor, monitor.rcWork, frame, width, height);
    if (fitting < factor) {
        std::fprintf(stderr, "lumiroll: a %dx window does not fit on the screen; zooming %dx instead\n",
                     static_cast<int>(factor), static_cast<int>(fitting));
        factor = fitting;
    }
    const int32_t firstWidth = width * factor + frame.cx;
    const int32_t firstHeight = height * factor + frame.cy;
    position = centredPosition(monitor.rcMonitor, firstWidth, firstHeight);
    SetWindowPos(window, nullptr, position.x, position.y, firstWidth, firstHeight, SWP_NOZORDER | SWP_NOACTIVATE);

    systemMenu = GetSystemMenu(window, FALSE);
    AppendMenuA(systemMenu, MF_STRING, zoom1Command, "Zoom 1 x 1");
    AppendMenuA(systemMenu, MF_STRING, zoom2Command, "Zoom 2 x 2");
    AppendMenuA(systemMenu, MF_STRING, zoom4Command, "Zoom 4 x 4");

    // Fullscreen before the window is shown, so the window never flashes up first.
    if (settings.fullscreen) setFullscreen(true);
    ShowWindow(window, SW_SHOWNORMAL);

    if (FAILED(directDraw->SetCooperativeLevel(window, DDSCL_NORMAL))) return 0;

    // The descriptor's size is the 64-bit layout's (120), where the 32-bit one is 108.
    DDSURFACEDESC description{};
    description.dwSize = sizeof(description);
    description.dwFlags = DDSD_CAPS;
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY;
    if (FAILED(directDraw->CreateSurface(&description, &primary, nullptr))) return 0;

    if (!makeBackSurface(1)) return 0;

    if (FAILED(directDraw->CreateClipper(0, &clipper, nullptr))) return 0;
    if (FAILED(clipper->SetHWnd(0, window))) return 0;
    if (FAILED(primary->SetClipper(clipper))) return 0;

    DDPIXELFORMAT format{};
    format.dwSize = sizeof(format);
    if (FAILED(primary->GetPixelFormat(&format))) return 0;
    if (!(format.dwFlags & DDPF_RGB)) return 0;  // palettised and other non-RGB screens
    rowConverter =
        selectPixelConverter(format.dwRGBBitCount, format.dwRBitMask, format.dwGBitMask, format.dwBBitMask);
    if (!rowConverter) return 0;
    bytesPerPixel = static_cast<int32_t>(format.dwRGBBitCount / 8);
    convertedRow.assign(static_cast<size_t>(width) * 4, 0);

    // Off for as long as the show runs; not written to the user's profile.
    screenSaverWasActive = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &screenSaverWasActive, 0);
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
    screenSaverSwitchedOff = true;
    return 1;
}

int Win32Display::presentFrame(const uint32_t* pixels) {
    if (!rowConverter) return 0;  // not open, or refused the screen
    // A surface too large for the card is not asked for again: the frame is stretched from 1x.
    int32_t scale = backSurfaceScale();
    if (scale == refusedBackScale) scale = 1;
    if (scale != backScale && !makeBackSurface(scale)) {
        refusedBackScale = scale;
        if (!makeBackSurface(1)) return 0;
    }
    // Surfaces are lost on a display-mode change; restoring every frame brings them back.
    primary->Restore();
    back->Restore();

    DDSURFACEDESC locked{};
    locked.dwSize = sizeof(locked);
    if (FAILED(back->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr))) return 0;
    auto* row = static_cast<uint8_t*>(locked.lpSurface);
    const auto width = static_cast<unsigned>(frameWidth);
    if (backScale == 1) {
        for (int32_t y = 0; y < frameHeight; ++y) {
            rowConverter(pixels, row, width);
            pixels += width;
            row += locked.lPitch;
        }
    } else {
        // Each pixel becomes a square of backScale x backScale: one converted row, widened,
        // then copied down.
        const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(backScale * bytesPerPixel);
        for (int32_t y = 0; y < frameHeight; ++y) {
            rowConverter(pixels, convertedRow.data(), width);
            widenRow(convertedRow.data(), row, width, bytesPerPixel, backScale);
            for (int32_t copy = 1; copy < backScale; ++copy) std::memcpy(row + copy * locked.lPitch, row, rowBytes);
            pixels += width;
            row += backScale * locked.lPitch;
        }
    }
    back->Unlock(locked.lpSurface);

    blitToWindow();
    Sleep(0);
    return 1;
}

// In fullscreen the frame is enlarged by the largest whole factor that fits the monitor before
// DirectDraw stretches it the rest of the way: DirectDraw may smooth what it stretches (Wine's
// does, and so do many drivers), and a stretch of 1 to 1.5 times blurs little where one of 4.5
// times blurs every pixel. With --integer-scale there is nothing left to stretch, so the pixels
// are exact. In the window the frame is stretched onto the client area as it always was.
int32_t Win32Display::backSurfaceScale() const {
    if (!fullscreen) return 1;
    RECT client;
    GetClientRect(window, &client);
    return fittingZoom(1 << 20, client.right, client.bottom, frameWidth, frameHeight);
}

// The back surface for frames enlarged `scale` times, in the screen's format (none is given),
// so presenting is one blit. Made anew only when the factor changes.
bool Win32Display::makeBackSurface(int32_t scale) {
    release(back);
    DDSURFACEDESC description{};
    description.dwSize = sizeof(description);
    description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    description.dwHeight = static_cast<DWORD>(frameHeight * scale);
    description.dwWidth = static_cast<DWORD>(frameWidth * scale);
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    if (FAILED(directDraw->CreateSurface(&description, &back, nullptr))) {
        back = nullptr;
        return false;
    }
    backScale = scale;
    return true;
}

void Win32Display::blitToWindow() {
    // WM_PAINT can arrive before the surfaces exist and after they are gone.
    if (!primary || !back) return;
    RECT source{0, 0, frameWidth * backScale, frameHeight * backScale};
    RECT destination;
    GetClientRect(window, &destination);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    if (fullscreen) {
        // The frame keeps its shape, centred, between black bars. The bars are filled when the
        // window became fullscreen and whenever it is to be repainted, not every frame: under
        // Wine each fill costs as much as a frame. The clipper keeps the blits off other windows.
        const LONG width = destination.right;
        const LONG height = destination.bottom;
        const ScreenRect box = letterbox(width, height, frameWidth, frameHeight, settings.integerScale);
        destination = {box.x, box.y, box.x + box.width, box.y + box.height};
        const RECT bars[] = {{0, 0, width, destination.top},
                             {0, destination.bottom, width, height},
                             {0, destination.top, destination.left, destination.bottom},
                             {destination.right, destination.top, width, destination.bottom}};
        DDBLTFX black{};
        black.dwSize = sizeof(black);
        black.dwFillColor = 0;
        for (RECT bar : bars) {
            if (!barsPending || IsRectEmpty(&bar)) continue;
            OffsetRect(&bar, origin.x, origin.y);
            primary->Blt(&bar, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &black);
        }
        barsPending = false;
    }
    OffsetRect(&destination, origin.x, origin.y);
    primary->Blt(&destination, back, &source, DDBLT_WAIT, nullptr);
}

void Win32Display::closeDisplay() {
    release(back);
    release(primary);
    release(clipper);
    if (directDraw) {
        directDraw->RestoreDisplayMode();
        directDraw->SetCooperativeLevel(window, DDSCL_NORMAL);
        release(directDraw);
    }
    if (fullscreen) {
        ShowCursor(TRUE);
        fullscreen = false;
    }
    commands.clear();
    if (window) {
        DestroyWindow(window);
        window = nullptr;
        systemMenu = nullptr;
    }
    if (library) {
        FreeLibrary(library);
        library = nullptr;
    }
    rowConverter = nullptr;
    backScale = 1;
    refusedBackScale = 0;
    restoreScreenSaver();
    quitSeen = false;
}

// Back to what the user had, not unconditionally on.
void Win32Display::restoreScreenSaver() {
    if (!screenSaverSwitchedOff) return;
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, screenSaverWasActive, nullptr, 0);
    screenSaverSwitchedOff = false;
}

int Win32Display::pumpMessages() {
    int quitRequested = 0;
    MSG message;
    // The whole queue is drained, so a quit posted while handling Esc ends this very frame.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) quitRequested = 1;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (quitEvent != nullptr && WaitForSingleObject(quitEvent, 0) == WAIT_OBJECT_0) quitSeen = true;
    return quitRequested || quitSeen;
}

bool Win32Display::isHidden() const { return window != nullptr && (IsIconic(window) || !IsWindowVisible(window)); }

void Win32Display::waitForMessages(int32_t milliseconds) {
    // MWMO_INPUTAVAILABLE: messages already in the queue end the wait too, not only new ones.
    const DWORD count = quitEvent != nullptr ? 1 : 0;
    const DWORD timeout = milliseconds < 0 ? 0 : static_cast<DWORD>(milliseconds);
    MsgWaitForMultipleObjectsEx(count, count ? &quitEvent : nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

bool Win32Display::nextCommand(ViewerCommand& command) {
    if (commands.empty()) return false;
    command = commands.front();
    commands.pop_front();
    return true;
}

std::string Win32Display::presentationPath() const {
    return std::string("DirectDraw (the converter to ") + formatName(rowConverter) + ")";
}

// Scales the whole 1x outer window, frame and caption included, by the command's low three
// bits, centred on the window's monitor. In fullscreen the window is the monitor's size: the
// commands are greyed in the menu and ignored when they come all the same.
void Win32Display::zoom(WPARAM command) {
    if (fullscreen) return;
    const int32_t factor = static_cast<int32_t>(command & 7);
    const int32_t width = outerWidth * factor;
    const int32_t height = outerHeight * factor;
    const MONITORINFO monitor = monitorInfo(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
    const POINT position = centredPosition(monitor.rcMonitor, width, height);
    SetWindowPos(window, nullptr, position.x, position.y, width, height, SWP_NOZORDER);
}

// The frame and caption around the client area as the window has them now, kept as the base
// of the zooms.
SIZE Win32Display::measureFrame() {
    RECT outer;
    RECT client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const SIZE frame{(outer.right - outer.left) - client.right, (outer.bottom - outer.top) - client.bottom};
    outerWidth = frameWidth + frame.cx;
    outerHeight = frameHeight + frame.cy;
    return frame;
}

// The window came onto a monitor of another scale (or its monitor's scale changed): the frame
// and caption take the new scale, and the window is sized so that the client area keeps its
// size in pixels, the picture its whole factor; it goes where the system suggests. A window
// that would not fit the new monitor's work area gets the largest zoom that does, as at the
// start. False for a minimised or maximised window, which is left to the system.
bool Win32Display::dpiChanged(UINT dpi, const RECT& suggested) {
    if (IsIconic(window) || IsZoomed(window)) return false;
    // The popup already covers its monitor; the frame is measured on the way back.
    if (fullscreen) return true;
    RECT client;
    GetClientRect(window, &client);
    SIZE size{client.right, client.bottom};
    // Until the window has the new frame, the old one is the best guess.
    SIZE frame = measureFrame();
    frameForDpi(dpi, frame);
    const RECT work = monitorInfo(MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST)).rcWork;
    if (size.cx + frame.cx > work.right - work.left || size.cy + frame.cy > work.bottom - work.top) {
        const LONG wanted = std::max(LONG{1}, std::min(size.cx / frameWidth, size.cy / frameHeight));
        const int32_t factor = zoomFitting(wanted, work, frame, frameWidth, frameHeight);
        size = {frameWidth * factor, frameHeight * factor};
    }
    SetWindowPos(window, nullptr, suggested.left, suggested.top, size.cx + frame.cx, size.cy + frame.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame as it came out; where the guess was wrong, corrected once.
    const SIZE made = measureFrame();
    if (made.cx != frame.cx || made.cy != frame.cy)
        SetWindowPos(window, nullptr, 0, 0, size.cx + made.cx, size.cy + made.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

// A borderless popup over the whole monitor the window is on, without the cursor. Leaving it
// gives the window back its style, size and place (and its maximised state, if it had one).
void Win32Display::setFullscreen(bool on) {
    if (!window || on == fullscreen) return;
    if (on) {
        windowed.length = sizeof(windowed);
        if (!GetWindowPlacement(window, &windowed)) return;
        windowedStyle = GetWindowLongPtrA(window, GWL_STYLE);
        const RECT area = monitorInfo(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)).rcMonitor;
        SetWindowLongPtrA(window, GWL_STYLE, (windowedStyle & ~static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW)) | WS_POPUP);
        SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    } else {
        SetWindowLongPtrA(window, GWL_STYLE, windowedStyle);
        SetWindowPlacement(window, &windowed);
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        // The scale may have changed meanwhile: the zooms count with the frame the window has now.
        measureFrame();
    }
    fullscreen = on;
    barsPending = on;
    ShowCursor(on ? FALSE : TRUE);
    for (UINT command : {zoom1Command, zoom2Command, zoom4Command})
        EnableMenuItem(systemMenu, command, MF_BYCOMMAND | (on ? MF_GRAYED : MF_ENABLED));
}

// F11 and Alt+Enter toggle fullscreen; the other keys of the viewer become commands for the
// show. A key held down counts once, but for the arrows, which go on seeking. While the list
// of keys (F1) shows, the next key only hides it (Esc still quits, in the window procedure).
bool Win32Display::viewerKey(UINT message, WPARAM key, LPARAM flags) {
    const bool repeat = (flags & (LPARAM{1} << 30)) != 0;
    const bool alt = (flags & (LPARAM{1} << 29)) != 0;
    const bool toggle = message == WM_SYSKEYDOWN ? key == VK_RETURN && alt : key == VK_F11;
    if (message == WM_KEYDOWN && helpShown) {
        if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) return false;
        helpShown = false;
        commands.push_back(ViewerCommand::hideHelp);
        return true;
    }
    if (toggle) {
        if (!repeat) setFullscreen(!fullscreen);
        return true;
    }
    if (message != WM_KEYDOWN) return false;
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const auto once = [&](ViewerCommand command) {
        if (!repeat) commands.push_back(command);
        return true;
    };
    switch (key) {
    case VK_F12: return once(ViewerCommand::screenshot);
    case VK_SPACE: return once(ViewerCommand::pause);
    case VK_LEFT: commands.push_back(shift ? ViewerCommand::seekBackShort : ViewerCommand::seekBack); return true;
    case VK_RIGHT: commands.push_back(shift ? ViewerCommand::seekForwardShort : ViewerCommand::seekForward); return true;
    case VK_PRIOR: return once(ViewerCommand::previousScene);
    case VK_NEXT: return once(ViewerCommand::nextScene);
    case VK_HOME: return once(ViewerCommand::home);
    case 'M': return once(ViewerCommand::mute);
    // The keys for the system menu's zoom commands, as the Linux program has them.
    case '1': zoom(zoom1Command); return true;
    case '2': zoom(zoom2Command); return true;
    case '4': zoom(zoom4Command); return true;
    case VK_F1:
        if (!repeat) {
            helpShown = true;
            commands.push_back(ViewerCommand::help);
        }
        return true;
    default: return false;
    }
}

LRESULT CALLBACK Win32Display::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null while CreateWindowExA is still sending the creation messages.
    auto* display = reinterpret_cast<Win32Display*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT:
        if (display) {
            display->barsPending = true;
            display->blitToWindow();
        }
        break;
    case WM_CLOSE:
        PostQuitMessage(0);  // the window stays until closeDisplay
        return 0;
    case WM_ENDSESSION:
        // The process may be ended without notice once this returns.
        if (wParam && display) {
            if (display->sessionEnding) display->sessionEnding();
            display->restoreScreenSaver();
            PostQuitMessage(0);
        }
        return 0;
    case WM_KEYDOWN:
        if (display) display->viewerKey(message, wParam, lParam);
        if ((wParam & 0xFF) == VK_ESCAPE) PostQuitMessage(0);
        return 0;
    case WM_SYSKEYDOWN:
        if (display && display->viewerKey(message, wParam, lParam)) return 0;
        break;
    case WM_SYSCHAR:
        // The character of Alt+Enter: left to the default, it would look for a menu mnemonic
        // and beep.
        if (wParam == '\r') return 0;
        break;
    case WM_DPICHANGED:
        if (display && display->dpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam))) return 0;
        break;
    case WM_SYSCOMMAND:
        if ((wParam & ~static_cast<WPARAM>(15)) == 1024) {
            if (display) display->zoom(wParam);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace lumiroll
