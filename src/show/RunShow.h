#pragma once
#include "platform/Display.h"
#include "show/Show.h"

namespace lumiroll {

// Opens the display, prepares the show, runs it until the user quits and tears everything
// down. Returns 1 when the display could not be opened (and then does nothing else), 0 after
// a normal end.
int runShow(Display& platform, Show& show);

}  // namespace lumiroll
