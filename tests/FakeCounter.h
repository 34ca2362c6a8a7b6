#pragma once
#include "show/Timer.h"

namespace lumiroll {

// A counter that stands still until a test moves it.
class FakeCounter final : public CounterSource {
public:
    explicit FakeCounter(int64_t frequency = 1000) : frequency(frequency) {}
    int64_t counterValue() override { return value; }
    int64_t counterFrequency() override { return frequency; }

    int64_t value = 0;
    int64_t frequency;
};

}  // namespace lumiroll
