/*
 * Checks that the SDL monotonic counter ticks in nanoseconds, and that a 20 ms sleep reads as at
 * least 20 ms both on the counter and through a Timer built on it.
 */
#include "platform/sdl/MonotonicCounter.h"
#include "show/Timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace lumiroll {
namespace {

TEST(MonotonicCounter, TicksInNanoseconds) {
    MonotonicCounter counter;
    ASSERT_EQ(counter.counterFrequency(), 1'000'000'000);
    Timer timer(counter);
    timer.start();
    const int64_t before = counter.counterValue();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(counter.counterValue() - before, 20'000'000);
    EXPECT_GE(timer.elapsedMs(), 20);
}

}  // namespace
}  // namespace lumiroll
