#pragma once
#include <windows.h>

namespace lumiroll {

// Ctrl+C, Ctrl+Break and the closing of the console the program is attached to: each ends the
// show the way Esc does. The system calls the handler on a thread of its own, so it only
// signals an event that the display's message pump watches (Win32Display::setQuitEvent).
class ConsoleControl {
public:
    // Registers the handler for the life of the process; once, at start-up.
    static void install();
    // Manual-reset, signalled once an event came; null before install().
    static HANDLE quitEvent();
    // Whether a console control event asked the show to end.
    static bool happened();
    // The exit status of a show ended that way: the one cmd.exe shows for a program ended by
    // Ctrl+C, so that a script can tell it from a normal end.
    static constexpr int exitStatus = static_cast<int>(STATUS_CONTROL_C_EXIT);
};

}  // namespace lumiroll
