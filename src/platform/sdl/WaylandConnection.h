#pragma once
#include <string>

struct SDL_Window;

namespace lumiroll {

// When the Wayland compositor goes away (it ended, the session closed), SDL turns the broken
// connection into a quit event, as if the user had closed the window, and the show would end
// as if nothing had happened. Watched, the break is told apart: the connection keeps its error.
// Does nothing for a window that is not on Wayland.
void watchWaylandConnection(SDL_Window* window);
// Before the window's connection closes.
void unwatchWaylandConnection();
// True once the watched connection broke.
bool waylandConnectionLost();
// A line saying which compositor went away.
std::string waylandLostLine();

}  // namespace lumiroll
