#include "platform/win32/PreciseSleep.h"

#include <mmsystem.h>

namespace lumiroll {

namespace {

// Not in every SDK's headers; older systems refuse it and get the 1 ms tick instead.
constexpr DWORD createWaitableTimerHighResolution = 0x00000002;

}  // namespace

PreciseSleep::PreciseSleep() {
    timer = CreateWaitableTimerExW(nullptr, nullptr, createWaitableTimerHighResolution, TIMER_ALL_ACCESS);
    if (timer == nullptr) periodRaised = timeBeginPeriod(1) == TIMERR_NOERROR;
}

PreciseSleep::~PreciseSleep() {
    if (timer != nullptr) CloseHandle(timer);
    if (periodRaised) timeEndPeriod(1);
}

void PreciseSleep::sleep(int64_t nanoseconds) {
    if (nanoseconds <= 0) return;
    if (timer != nullptr) {
        LARGE_INTEGER due;
        due.QuadPart = -((nanoseconds + 99) / 100);  // relative, in 100 ns units
        if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
            WaitForSingleObject(timer, INFINITE);
            return;
        }
    }
    // To the nearest millisecond: the pacer keeps each frame's due time, so a frame woken a
    // little early or late does not move the ones after it.
    Sleep(static_cast<DWORD>((nanoseconds + 500'000) / 1'000'000));
}

}  // namespace lumiroll
