#include <windows.h>

#include "driver/RunShow.h"
#include "driver/win32/PerformanceCounter.h"
#include "driver/win32/Win32Platform.h"

namespace {
// Built before WinMain, in this order: the master clock reads the counter frequency here.
lumiroll::PerformanceCounter performanceCounter;
lumiroll::Timer masterClock(performanceCounter);
lumiroll::Win32Platform platform;
}  // namespace

// No command line, no show command: the show is always the same.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return lumiroll::runShow(platform, masterClock); }
