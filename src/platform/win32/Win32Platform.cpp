#include "platform/win32/Win32Platform.h"

#include "platform/win32/DirectDrawDisplay.h"

namespace lumiroll {

int Win32Platform::openDisplay(const char* title, int32_t width, int32_t height) {
    return win32::openDisplay(title, width, height);
}

int Win32Platform::presentFrame(const uint32_t* pixels) { return win32::presentFrame(pixels); }

void Win32Platform::closeDisplay() { win32::closeDisplay(); }

int Win32Platform::pumpMessages() {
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

}  // namespace lumiroll
