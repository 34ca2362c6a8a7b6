#include "platform/win32/DirectDrawDisplay.h"

#include <ddraw.h>

namespace lumiroll::win32 {

namespace {

using DirectDrawCreateFunction = HRESULT(WINAPI*)(GUID*, LPDIRECTDRAW*, IUnknown*);

constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW;
constexpr int32_t iconId = 121;

struct DisplayState {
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
    PixelConverter converter = nullptr;
    // The screen saver is switched off while the display is open; this is what it was before.
    bool screenSaverSwitchedOff = false;
    BOOL screenSaverWasActive = FALSE;
};

DisplayState display;

// A window of this size centred on the screen; >> halves toward minus infinity, so a window
// larger than the screen gets a negative position.
POINT centredPosition(int32_t width, int32_t height) {
    return {(GetSystemMetrics(SM_CXSCREEN) - width) >> 1, (GetSystemMetrics(SM_CYSCREEN) - height) >> 1};
}

// Scales the whole 1x outer window, frame and caption included, by the command's low three bits.
void zoom(WPARAM command) {
    const int32_t factor = static_cast<int32_t>(command & 7);
    const int32_t width = display.outerWidth * factor;
    const int32_t height = display.outerHeight * factor;
    const POINT position = centredPosition(width, height);
    SetWindowPos(display.window, nullptr, position.x, position.y, width, height, SWP_NOZORDER);
}

}  // namespace

int openDisplay(const char* title, int32_t width, int32_t height) {
    display.frameWidth = width;
    display.frameHeight = height;

    display.library = LoadLibraryA("ddraw.dll");
    if (!display.library) return 0;
    auto directDrawCreate = reinterpret_cast<DirectDrawCreateFunction>(
        reinterpret_cast<void*>(GetProcAddress(display.library, "DirectDrawCreate")));
    if (!directDrawCreate) return 0;
    if (FAILED(directDrawCreate(nullptr, &display.directDraw, nullptr))) return 0;

    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(iconId));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = title;
    RegisterClassA(&windowClass);

    RECT outer{0, 0, width, height};
    AdjustWindowRect(&outer, windowStyle, FALSE);
    const int32_t outerWidth = outer.right - outer.left;
    const int32_t outerHeight = outer.bottom - outer.top;
    const POINT position = centredPosition(outerWidth, outerHeight);
    display.window = CreateWindowExA(0, title, title, windowStyle, position.x, position.y, outerWidth,
                                     outerHeight, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(display.window, SW_SHOWNORMAL);

    display.systemMenu = GetSystemMenu(display.window, FALSE);
    AppendMenuA(display.systemMenu, MF_STRING, zoom1Command, "Zoom 1 x 1");
    AppendMenuA(display.systemMenu, MF_STRING, zoom2Command, "Zoom 2 x 2");
    AppendMenuA(display.systemMenu, MF_STRING, zoom4Command, "Zoom 4 x 4");
    display.outerWidth = outerWidth;
    display.outerHeight = outerHeight;

    if (FAILED(display.directDraw->SetCooperativeLevel(display.window, DDSCL_NORMAL))) return 0;

    // The descriptor's size is the 64-bit layout's (120), where the 32-bit one is 108.
    DDSURFACEDESC description{};
    description.dwSize = sizeof(description);
    description.dwFlags = DDSD_CAPS;
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY;
    if (FAILED(display.directDraw->CreateSurface(&description, &display.primary, nullptr))) return 0;

    // No pixel format given: the back surface takes the screen's, so presenting is one blit.
    description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    description.dwHeight = static_cast<DWORD>(height);
    description.dwWidth = static_cast<DWORD>(width);
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    if (FAILED(display.directDraw->CreateSurface(&description, &display.back, nullptr))) return 0;

    if (FAILED(display.directDraw->CreateClipper(0, &display.clipper, nullptr))) return 0;
    if (FAILED(display.clipper->SetHWnd(0, display.window))) return 0;
    if (FAILED(display.primary->SetClipper(display.clipper))) return 0;

    DDPIXELFORMAT format{};
    format.dwSize = sizeof(format);
    if (FAILED(display.primary->GetPixelFormat(&format))) return 0;
    if (!(format.dwFlags & DDPF_RGB)) return 0;  // palettised and other non-RGB screens
    display.converter =
        selectPixelConverter(format.dwRGBBitCount, format.dwRBitMask, format.dwGBitMask, format.dwBBitMask);
    if (!display.converter) return 0;

    // Off for as long as the show runs; not written to the user's profile.
    display.screenSaverWasActive = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &display.screenSaverWasActive, 0);
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
    display.screenSaverSwitchedOff = true;
    return 1;
}

int presentFrame(const uint32_t* pixels) {
    if (!display.back) return 0;
    // Surfaces are lost on a display-mode change; restoring every frame brings them back.
    display.primary->Restore();
    display.back->Restore();

    DDSURFACEDESC locked{};
    locked.dwSize = sizeof(locked);
    if (FAILED(display.back->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr))) return 0;
    auto* row = static_cast<uint8_t*>(locked.lpSurface);
    const auto width = static_cast<unsigned>(display.frameWidth);
    for (int32_t y = 0; y < display.frameHeight; ++y) {
        display.converter(pixels, row, width);
        pixels += width;
        row += locked.lPitch;
    }
    display.back->Unlock(locked.lpSurface);

    blitToWindow();
    Sleep(0);
    return 1;
}

void blitToWindow() {
    // WM_PAINT can arrive before the surfaces exist and after they are gone.
    if (!display.primary || !display.back) return;
    RECT source{0, 0, display.frameWidth, display.frameHeight};
    RECT destination;
    GetClientRect(display.window, &destination);
    POINT origin{0, 0};
    ClientToScreen(display.window, &origin);
    OffsetRect(&destination, origin.x, origin.y);
    display.primary->Blt(&destination, display.back, &source, DDBLT_WAIT, nullptr);
}

void closeDisplay() {
    if (display.back) {
        display.back->Release();
        display.back = nullptr;
    }
    if (display.primary) {
        display.primary->Release();
        display.primary = nullptr;
    }
    if (display.clipper) {
        display.clipper->Release();
        display.clipper = nullptr;
    }
    if (display.directDraw) {
        display.directDraw->RestoreDisplayMode();
        display.directDraw->SetCooperativeLevel(display.window, DDSCL_NORMAL);
        display.directDraw->Release();
        display.directDraw = nullptr;
    }
    DestroyWindow(display.window);
    display.window = nullptr;
    if (display.library) {
        FreeLibrary(display.library);
        display.library = nullptr;
    }
    // Back to what the user had, not unconditionally on.
    if (display.screenSaverSwitchedOff) {
        SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, display.screenSaverWasActive, nullptr, 0);
        display.screenSaverSwitchedOff = false;
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        blitToWindow();
        break;
    case WM_CLOSE:
        PostQuitMessage(0);  // the window stays until closeDisplay
        return 0;
    case WM_KEYDOWN:
        if ((wParam & 0xFF) == VK_ESCAPE) PostQuitMessage(0);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & ~static_cast<WPARAM>(15)) == 1024) {
            zoom(wParam);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

PixelConverter displayConverter() { return display.converter; }

}  // namespace lumiroll::win32
