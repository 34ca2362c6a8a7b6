/*
 * Holds the show's counter reading still or offsets the source counter by a shift; release()
 * recomputes that shift so time resumes where hold() froze it.
 */
#include "show/ShowClock.h"

namespace lumiroll {

void ShowClock::hold() {
    if (held) return;
    heldValue = counterValue();
    held = true;
}

void ShowClock::release() {
    if (!held) return;
    held = false;
    setValue(heldValue);
}

void ShowClock::setValue(int64_t value) {
    if (held) heldValue = value;
    else shift = value - source.counterValue();
}

void ShowClock::leaveOut(int64_t ticks) {
    if (!held) shift -= ticks;
}

}  // namespace lumiroll
