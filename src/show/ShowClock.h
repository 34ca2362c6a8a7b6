#pragma once
#include <cstdint>

#include "platform/Counter.h"

namespace lumiroll {

// The counter the master clock reads: the platform's own, moved by a fixed amount so that the
// show's time can stand still (a pause, the replay of a seek) and be set to any millisecond.
// Left alone it reads exactly what the platform's counter reads.
class ShowClock final : public CounterSource {
public:
    explicit ShowClock(CounterSource& source) : source(source) {}

    int64_t counterValue() override { return held ? heldValue : source.counterValue() + shift; }
    int64_t counterFrequency() override { return source.counterFrequency(); }

    // Every read returns the value of now until release().
    void hold();
    // Runs on from the held value.
    void release();
    bool isHeld() const { return held; }
    // Reads `value` now: held there, or running on from there.
    void setValue(int64_t value);
    // Leaves `ticks` out of a running clock, as if it had been held that long; a held clock
    // stays where it is.
    void leaveOut(int64_t ticks);
    // The platform's counter itself, whatever the clock is doing.
    int64_t sourceValue() { return source.counterValue(); }

private:
    CounterSource& source;
    int64_t shift = 0;
    bool held = false;
    int64_t heldValue = 0;
};

}  // namespace lumiroll
