#pragma once
#include "platform/Counter.h"

namespace lumiroll {

// The Windows high-resolution counter: QueryPerformanceCounter and QueryPerformanceFrequency.
class PerformanceCounter final : public CounterSource {
public:
    int64_t counterValue() override;
    int64_t counterFrequency() override;
};

}  // namespace lumiroll
