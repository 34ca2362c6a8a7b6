#pragma once
#include <cstdint>

namespace lumiroll {

// Where time comes from: the machine's monotonic counter in the program, a fake in tests,
// a virtual clock in the capture tool.
class CounterSource {
public:
    virtual ~CounterSource() = default;
    virtual int64_t counterValue() = 0;
    virtual int64_t counterFrequency() = 0;
};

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
