#pragma once
#include <windows.h>

#include <cstdint>

#include "display/PixelConverter.h"

namespace lumiroll::win32 {

// The window and its DirectDraw objects (windowed, normal cooperative level), process-wide.

// System-menu commands; the zoom factor is the id's low three bits.
constexpr UINT zoom1Command = 1025;
constexpr UINT zoom2Command = 1026;
constexpr UINT zoom4Command = 1028;

// 1 on success; 0 at the first failing step, leaving what was made for the process end.
int openDisplay(const char* title, int32_t width, int32_t height);
// 1 when the frame was shown, 0 when the back surface could not be locked.
int presentFrame(const uint32_t* pixels);
// Stretches the back surface onto the client area; does nothing while there is no primary.
void blitToWindow();
void closeDisplay();
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// For tests: the converter openDisplay chose (null before it).
PixelConverter displayConverter();

}  // namespace lumiroll::win32
