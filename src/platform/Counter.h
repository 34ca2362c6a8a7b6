#pragma once
#include <cstdint>

namespace lumiroll {

// The counter seam: where show time comes from. A back end supplies a monotonic counter that
// never goes backwards and is unaffected by changes of the wall-clock time; the show turns its
// ticks into milliseconds (Timer). The program uses the machine's counter, the tests a fake one
// they set by hand, the capture tool a virtual clock that stands still during a frame.
class CounterSource {
public:
    virtual ~CounterSource() = default;
    // The counter's current value in ticks; read afresh on every call.
    virtual int64_t counterValue() = 0;
    // Ticks per second; constant for the life of the object.
    virtual int64_t counterFrequency() = 0;
};

}  // namespace lumiroll
