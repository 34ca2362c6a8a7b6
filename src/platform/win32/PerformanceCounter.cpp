#include "platform/win32/PerformanceCounter.h"

#include <windows.h>

namespace lumiroll {

int64_t PerformanceCounter::counterValue() {
    LARGE_INTEGER value;
    QueryPerformanceCounter(&value);
    return value.QuadPart;
}

int64_t PerformanceCounter::counterFrequency() {
    LARGE_INTEGER frequency;
    // Never fails on XP and later; a 0 would make every reading -1 and the show stand still.
    if (!QueryPerformanceFrequency(&frequency)) return 0;
    return frequency.QuadPart;
}

}  // namespace lumiroll
