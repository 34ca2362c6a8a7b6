#pragma once
#include <cstdint>

#include "platform/Display.h"
#include "show/ShowObjects.h"

namespace lumiroll {

constexpr int32_t frameWidth = 320;
constexpr int32_t frameHeight = 240;
constexpr uint32_t framePixels = frameWidth * frameHeight;

// Opens the display, prepares the content, runs the show until the user quits and tears
// everything down. Returns 1 when the display could not be opened (and then does nothing
// else), 0 after a normal end.
int runShow(Display& platform, ShowObjects& show);

}  // namespace lumiroll
