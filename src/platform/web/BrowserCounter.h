#pragma once
#include "platform/Counter.h"

namespace lumiroll {

// The page's monotonic clock (performance.now), in microseconds.
class BrowserCounter final : public CounterSource {
public:
    int64_t counterValue() override;
    int64_t counterFrequency() override { return 1000000; }
};

}  // namespace lumiroll
