#pragma once
#include "platform/Counter.h"

namespace lumiroll {

// The machine's monotonic clock in nanoseconds: unaffected by changes of the wall-clock time.
class MonotonicCounter final : public CounterSource {
public:
    int64_t counterValue() override;
    int64_t counterFrequency() override { return 1'000'000'000; }
};

}  // namespace lumiroll
