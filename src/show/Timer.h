#pragma once
#include <cstdint>

#include "platform/Counter.h"

namespace lumiroll {

// d * 1000 / frequency rounded to nearest (halves away from zero), formed exactly;
// -1 when the frequency is 0 or the quotient does not fit in 32 bits.
int32_t ticksToMs(int64_t ticks, int64_t frequency);

// A stopwatch that reports whole milliseconds since start().
class Timer {
public:
    explicit Timer(CounterSource& counter);
    void start();
    // Reads the counter afresh on every call.
    int32_t elapsedMs();

    int64_t startCount = 0;
    int64_t lastCount = 0;
    int64_t frequency;

private:
    CounterSource& counter;
};

}  // namespace lumiroll
