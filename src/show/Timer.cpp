#include "show/Timer.h"

namespace lumiroll {

int32_t ticksToMs(int64_t ticks, int64_t frequency) {
    if (frequency == 0) return -1;
    const __int128 product = static_cast<__int128>(ticks) * 1000;
    const __int128 magnitude = product < 0 ? -product : product;
    const __int128 divisor = frequency < 0 ? -static_cast<__int128>(frequency) : frequency;
    const __int128 rounded = (magnitude + divisor / 2) / divisor;
    const __int128 quotient = (product < 0) != (frequency < 0) ? -rounded : rounded;
    if (quotient > INT32_MAX || quotient < INT32_MIN) return -1;
    return static_cast<int32_t>(quotient);
}

int64_t msToTicks(int32_t ms, int64_t frequency) {
    if (frequency <= 0) return 0;
    int64_t ticks = static_cast<int64_t>(static_cast<__int128>(ms) * frequency / 1000);
    // Below 2000 ticks a second the truncated value may read a millisecond early.
    while (ticksToMs(ticks, frequency) < ms) ++ticks;
    return ticks;
}

Timer::Timer(CounterSource& counter) : frequency(counter.counterFrequency()), counter(counter) {}

void Timer::start() { startCount = counter.counterValue(); }

int32_t Timer::elapsedMs() {
    lastCount = counter.counterValue();
    // The difference is kept in 64 bits: a 32-bit difference wraps after seconds on a
    // nanosecond counter, and the held end picture would start fading again.
    const int64_t ticks = lastCount - startCount;
    return ticksToMs(ticks, frequency);
}

}  // namespace lumiroll
