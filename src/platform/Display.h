#pragma once
#include <cstdint>
#include <string>

namespace lumiroll {

// How the viewer wants its window; a back end takes these when it is made.
struct DisplaySettings {
    bool fullscreen = false;    // start fullscreen on the monitor
    int32_t zoom = 1;           // the first window's client area: the frame times this
    bool integerScale = false;  // fullscreen: enlarge by whole factors only
    int32_t monitor = 0;        // counted from 0, as the platform counts them
    bool vsync = true;          // may wait for the vertical blank (off when the loop is uncapped)
};

// What the user asked of the show itself, beyond quitting; the window's own business (zoom,
// fullscreen) the back end handles itself.
// While the list of keys shows (help), a back end turns the next key pressed, whatever it is,
// into hideHelp alone; Esc still quits as well.
enum class ViewerCommand {
    screenshot,        // F12
    pause,             // Space: pause, or go on
    seekBack,          // Left: 5 s back
    seekForward,       // Right: 5 s on
    seekBackShort,     // Shift+Left: 1 s back
    seekForwardShort,  // Shift+Right: 1 s on
    previousScene,     // Page Up
    nextScene,         // Page Down
    home,              // Home: to the start
    mute,              // M: music off, or on
    help,              // F1: the list of keys over the picture
    hideHelp,          // any key while the list shows
};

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

    // The viewer's additions; a back end without them keeps these defaults.
    // The oldest command the pump collected and not yet handed out; false when there is none.
    virtual bool nextCommand(ViewerCommand& /*command*/) { return false; }
    // True when presentFrame says it waits for the vertical blank (the loop checks that it does).
    virtual bool claimsVsync() const { return false; }
    // How frames reach the screen, for the statistics, e.g. "software, rgb565".
    virtual std::string presentationPath() const { return "unknown"; }

    // Faults and the hidden window.
    // True while the window is minimised or hidden: nothing presented would be seen, so the
    // loop draws nothing and sleeps in waitForMessages() until it shows again.
    virtual bool isHidden() const { return false; }
    // Waits until a window event arrives or `milliseconds` have passed, whichever is first;
    // pumpMessages() then handles what came.
    virtual void waitForMessages(int32_t /*milliseconds*/) {}
    // Once pumpMessages() has answered 1 because the window system itself went away (the X
    // server ended, the session closed the window under the program), one line saying so;
    // empty after a quit the user asked for. The program then ends with status 1.
    virtual std::string lostReason() const { return {}; }
};

}  // namespace lumiroll
