#include "platform/win32/Win32Display.h"

#include <ddraw.h>

#include "platform/ResourceIds.h"

namespace lumiroll {

namespace {

using DirectDrawCreateFunction = HRESULT(WINAPI*)(GUID*, LPDIRECTDRAW*, IUnknown*);

constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW;

// A window of this size centred on the screen; >> halves toward minus infinity, so a window
// larger than the screen gets a negative position.
POINT centredPosition(int32_t width, int32_t height) {
    return {(GetSystemMetrics(SM_CXSCREEN) - width) >> 1, (GetSystemMetrics(SM_CYSCREEN) - height) >> 1};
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

    RECT outer{0, 0, width, height};
    AdjustWindowRect(&outer, windowStyle, FALSE);
    outerWidth = outer.right - outer.left;
    outerHeight = outer.bottom - outer.top;
    const POINT position = centredPosition(outerWidth, outerHeight);
    window = CreateWindowExA(0, title, title, windowStyle, position.x, position.y, outerWidth, outerHeight,
                             nullptr, nullptr, nullptr, nullptr);
    // Before this, only creation's own messages come by, and they all take the default handling.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(window, SW_SHOWNORMAL);

    systemMenu = GetSystemMenu(window, FALSE);
    AppendMenuA(systemMenu, MF_STRING, zoom1Command, "Zoom 1 x 1");
    AppendMenuA(systemMenu, MF_STRING, zoom2Command, "Zoom 2 x 2");
    AppendMenuA(systemMenu, MF_STRING, zoom4Command, "Zoom 4 x 4");

    if (FAILED(directDraw->SetCooperativeLevel(window, DDSCL_NORMAL))) return 0;

    // The descriptor's size is the 64-bit layout's (120), where the 32-bit one is 108.
    DDSURFACEDESC description{};
    description.dwSize = sizeof(description);
    description.dwFlags = DDSD_CAPS;
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY;
    if (FAILED(directDraw->CreateSurface(&description, &primary, nullptr))) return 0;

    // No pixel format given: the back surface takes the screen's, so presenting is one blit.
    description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    description.dwHeight = static_cast<DWORD>(height);
    description.dwWidth = static_cast<DWORD>(width);
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    if (FAILED(directDraw->CreateSurface(&description, &back, nullptr))) return 0;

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

    // Off for as long as the show runs; not written to the user's profile.
    screenSaverWasActive = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &screenSaverWasActive, 0);
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
    screenSaverSwitchedOff = true;
    return 1;
}

int Win32Display::presentFrame(const uint32_t* pixels) {
    if (!rowConverter) return 0;  // not open, or refused the screen
    // Surfaces are lost on a display-mode change; restoring every frame brings them back.
    primary->Restore();
    back->Restore();

    DDSURFACEDESC locked{};
    locked.dwSize = sizeof(locked);
    if (FAILED(back->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr))) return 0;
    auto* row = static_cast<uint8_t*>(locked.lpSurface);
    const auto width = static_cast<unsigned>(frameWidth);
    for (int32_t y = 0; y < frameHeight; ++y) {
        rowConverter(pixels, row, width);
        pixels += width;
        row += locked.lPitch;
    }
    back->Unlock(locked.lpSurface);

    blitToWindow();
    Sleep(0);
    return 1;
}

void Win32Display::blitToWindow() {
    // WM_PAINT can arrive before the surfaces exist and after they are gone.
    if (!primary || !back) return;
    RECT source{0, 0, frameWidth, frameHeight};
    RECT destination;
    GetClientRect(window, &destination);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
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
    // Back to what the user had, not unconditionally on.
    if (screenSaverSwitchedOff) {
        SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, screenSaverWasActive, nullptr, 0);
        screenSaverSwitchedOff = false;
    }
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
    return quitRequested;
}

// Scales the whole 1x outer window, frame and caption included, by the command's low three bits.
void Win32Display::zoom(WPARAM command) {
    const int32_t factor = static_cast<int32_t>(command & 7);
    const int32_t width = outerWidth * factor;
    const int32_t height = outerHeight * factor;
    const POINT position = centredPosition(width, height);
    SetWindowPos(window, nullptr, position.x, position.y, width, height, SWP_NOZORDER);
}

LRESULT CALLBACK Win32Display::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null while CreateWindowExA is still sending the creation messages.
    auto* display = reinterpret_cast<Win32Display*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT:
        if (display) display->blitToWindow();
        break;
    case WM_CLOSE:
        PostQuitMessage(0);  // the window stays until closeDisplay
        return 0;
    case WM_KEYDOWN:
        if ((wParam & 0xFF) == VK_ESCAPE) PostQuitMessage(0);
        return 0;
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
