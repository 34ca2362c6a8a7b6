/*
 * Turns the monotonic clock into one nanosecond count, seconds widened to 64 bits first.
 */
#include "platform/sdl/MonotonicCounter.h"

#include <time.h>

namespace lumiroll {

int64_t MonotonicCounter::counterValue() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace lumiroll
