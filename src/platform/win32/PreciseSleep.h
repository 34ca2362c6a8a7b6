#pragma once
#include <windows.h>

#include <cstdint>

namespace lumiroll {

// Sleeps to within a millisecond or better, for the frame cap. Windows ends a sleep on a tick
// of its timer, every 15.6 ms by default, so the cap's waits of 10 to 16 ms would last 15.6
// or 31.2 ms: frames at 64 and 32 a second in turns, never an even 60. A high-resolution
// waitable timer (Windows 10 1803 on) wakes on time without touching the tick; elsewhere the
// tick is raised to 1 ms for as long as this object lives. Neither spins the processor.
class PreciseSleep {
public:
    PreciseSleep();
    ~PreciseSleep();
    PreciseSleep(const PreciseSleep&) = delete;
    PreciseSleep& operator=(const PreciseSleep&) = delete;

    void sleep(int64_t nanoseconds);

private:
    HANDLE timer = nullptr;
    bool periodRaised = false;
};

}  // namespace lumiroll
