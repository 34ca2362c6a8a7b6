#pragma once
#include "platform/Display.h"
#include "show/Show.h"

namespace lumiroll {

// What a front end adds around each frame of the loop (pacing, statistics, the user's
// commands) without changing the show's own order of start-up, frames and shutdown.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    // Once, directly after the show has started, before its first frame.
    virtual void showStarted(Show& /*show*/) {}
    // The picture presented for each frame: the show's frame, or a copy with something over it.
    virtual const uint32_t* picture(Show& show) { return show.frame(); }
    // Once per frame, after the frame was presented and the window's events were pumped.
    virtual void afterFrame(Display& display, Show& show) = 0;
    // Instead of afterFrame(), once per wait while the window is hidden and nothing is drawn.
    virtual void whileHidden(Display& /*display*/, Show& /*show*/) {}
    // True ends the loop after this frame as a quit does.
    virtual bool finished() const { return false; }
};

// Opens the display, prepares the show, runs it until the user quits and tears everything
// down. Returns 1 when the display could not be opened (and then does nothing else) or went
// away during the show (the display's lostReason() says how), 0 after a normal end.
// While the window is hidden nothing is drawn or presented: the loop waits for the window's
// events, a tenth of a second at a time, while the show's clock and its music run on.
int runShow(Display& platform, Show& show, FrameObserver* observer = nullptr);

}  // namespace lumiroll
