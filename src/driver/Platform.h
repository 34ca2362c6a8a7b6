#pragma once
#include <cstdint>

namespace lumiroll {

// Everything the frame loop asks of the machine's window system. One implementation per
// platform (SDL2 on Linux, Win32 with DirectDraw on Windows).
class Platform {
public:
    virtual ~Platform() = default;
    // 1 when the window is up and a converter for the screen's format was found, else 0.
    virtual int openDisplay(const char* title, int32_t width, int32_t height) = 0;
    // Converts and shows one frame of width x height XRGB8888 pixels; 0 when it was dropped.
    virtual int presentFrame(const uint32_t* pixels) = 0;
    virtual void closeDisplay() = 0;
    // Drains every pending event; returns 1 once a quit was requested (Esc or close).
    virtual int pumpMessages() = 0;
};

}  // namespace lumiroll
