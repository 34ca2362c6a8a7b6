#include "capture/CaptureShow.h"

namespace lumiroll {

// The program's start-up without the display: the black frame is drawn but not shown, and
// show millisecond 0 is virtual millisecond 0.
CaptureShow::CaptureShow() : show(std::make_unique<Show>(counter, audio)) {
    show->prepare();
    show->start();
}

void CaptureShow::skipTo(int32_t ms) {
    counter.ms = ms;
    show->seekTo(ms);
}

void CaptureShow::renderAt(int32_t ms) {
    counter.ms = ms;
    show->step();
}

}  // namespace lumiroll
