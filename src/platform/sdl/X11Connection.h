#pragma once
#include <string>

struct SDL_Window;

namespace lumiroll {

// Xlib ends the process when its connection to the X server breaks (the server ended, the
// session went away): it prints its own lines and calls exit() from deep inside whatever call
// noticed, past every shutdown. Watched, the break is only noted, every later call on the
// connection fails harmlessly, and the program can close down in order and say so once.
// Does nothing for a window that is not on X11.
void watchX11Connection(SDL_Window* window);
// Before the window's connection closes.
void unwatchX11Connection();
// True once a connection broke.
bool x11ConnectionLost();
// A line saying which server went away.
std::string x11LostLine();
// True when that line is on standard error already: a connection other than the window's
// broke, and Xlib was to end the process there.
bool x11LossTold();

}  // namespace lumiroll
