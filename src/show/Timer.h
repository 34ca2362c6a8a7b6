#pragma once
#include <cstdint>

#include "platform/Counter.h"

namespace lumiroll {

// d * 1000 / frequency rounded to nearest (halves away from zero), formed exactly;
// -1 when the frequency is 0 or the quotient does not fit in 32 bits.
int32_t ticksToMs(int64_t ticks, int64_t frequency);
// The fewest ticks from ms x frequency / 1000 on that ticksToMs reads as ms: the moment
// millisecond ms begins, as near as the counter can tell. 0 for a frequency that is not positive.
int64_t msToTicks(int32_t ms, int64_t frequency);

// A stopwatch that reports whole milliseconds since start().
class Timer {
public:
    explicit Timer(CounterSource& counter);
    void start();
    // Reads the counter afresh on every call.
    int32_t elapsedMs();
    // The counter value at which elapsedMs() reads ms.
    int64_t countAt(int32_t ms) const { return startCount + msToTicks(ms, frequency); }

    int64_t startCount = 0;
    int64_t lastCount = 0;
    int64_t frequency;

private:
    CounterSource& counter;
};

}  // namespace lumiroll
