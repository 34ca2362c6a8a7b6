#pragma once
#include "driver/Platform.h"
#include "driver/Timer.h"

namespace lumiroll {

constexpr int32_t frameWidth = 320;
constexpr int32_t frameHeight = 240;
constexpr uint32_t framePixels = frameWidth * frameHeight;

// Opens the display, runs the show until the user quits, tears everything down.
// Returns 1 when the display could not be opened, 0 after a normal end.
int runShow(Platform& platform, Timer& masterClock);

}  // namespace lumiroll
