#pragma once
#include <cstdint>

namespace lumiroll {

// The display-and-events seam: everything the frame loop asks of the machine's window system.
// A back end supplies one window whose client area shows the frame stretched to its size, the
// conversion of the show's XRGB8888 frames into the screen's format, and the user's requests
// to quit. The show calls these from its one thread, in this order: openDisplay once, then
// presentFrame and pumpMessages once per frame, then closeDisplay.
class Display {
public:
    virtual ~Display() = default;
    // Opens a window titled `title` with a width x height client area, centred on the screen,
    // and chooses the converter for the screen's pixel format. 1 on success; 0 when there is
    // no display or no converter for its format, with everything made on the way released.
    virtual int openDisplay(const char* title, int32_t width, int32_t height) = 0;
    // Converts one frame of width x height XRGB8888 pixels (rows of `width` pixels) and shows
    // it stretched over the client area, then yields the rest of the time slice. 0 when the
    // frame was dropped (the window minimised, the surface lost); the next frame tries again.
    virtual int presentFrame(const uint32_t* pixels) = 0;
    // Closes the window and releases everything openDisplay made; harmless when nothing is open.
    virtual void closeDisplay() = 0;
    // Handles every pending window event without waiting; 1 once the user asked to quit (Esc,
    // closing the window), and from then on.
    virtual int pumpMessages() = 0;
};

}  // namespace lumiroll
