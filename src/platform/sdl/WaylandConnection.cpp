#include "platform/sdl/WaylandConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <wayland-client-core.h>

#include <cstdlib>

namespace lumiroll {

namespace {

wl_display* watched = nullptr;
std::string socketName;

}  // namespace

void watchWaylandConnection(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return;
    watched = info.info.wl.display;
    // The client library connects to this socket, and to wayland-0 when it is not set.
    const char* name = std::getenv("WAYLAND_DISPLAY");
    socketName = name != nullptr && *name != '\0' ? name : "wayland-0";
}

void unwatchWaylandConnection() { watched = nullptr; }

bool waylandConnectionLost() { return watched != nullptr && wl_display_get_error(watched) != 0; }

std::string waylandLostLine() {
    return "the connection to the Wayland compositor " + socketName + " was lost";
}

}  // namespace lumiroll
