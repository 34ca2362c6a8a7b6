#include "platform/sdl/X11Connection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <signal.h>

#include <cstdio>

namespace lumiroll {

namespace {

volatile sig_atomic_t broken = 0;
volatile sig_atomic_t told = 0;
Display* watched = nullptr;
std::string serverName;

// Instead of exit(1): Xlib marks the connection dead, and its calls return at once from now on.
void noteBreakAndReturn(Display*, void*) { broken = 1; }

// Called first, on whichever connection broke, in place of Xlib's own lines. A connection other
// than the window's (one the libraries behind SDL made) still ends the process with status 1,
// in Xlib's exit handler: the line is said here, then.
int noteBreak(Display* display) {
    if (display != watched && told == 0) {
        told = 1;
        std::fprintf(stderr, "lumiroll: %s\n", x11LostLine().c_str());
    }
    broken = 1;
    return 0;
}

}  // namespace

void watchX11Connection(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    watched = info.info.x11.display;
    serverName = DisplayString(watched);
    XSetIOErrorHandler(noteBreak);
    XSetIOErrorExitHandler(watched, noteBreakAndReturn, nullptr);
}

void unwatchX11Connection() { watched = nullptr; }

bool x11ConnectionLost() { return broken != 0; }

bool x11LossTold() { return told != 0; }

std::string x11LostLine() {
    return "the connection to the X server " + serverName + " was lost";
}

}  // namespace lumiroll
