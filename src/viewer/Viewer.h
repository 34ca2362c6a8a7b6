#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Counter.h"
#include "show/RunShow.h"
#include "viewer/FramePacer.h"
#include "viewer/FrameStats.h"
#include "viewer/ViewerOptions.h"

namespace lumiroll {

// What the viewer needs of its platform beyond the display: a way to sleep, the process's
// processor time, and where its lines go.
struct ViewerServices {
    FramePacer::Sleep sleep;
    std::function<double()> processorSeconds;
    std::function<void(const std::string&)> print;  // a line for the user (standard output)
    std::function<void(const std::string&)> warn;   // a fault the user should know of (standard error)
};

// The window the options ask for.
DisplaySettings displaySettingsFor(const ViewerOptions& options);

// The viewer around the show's loop: caps the frame rate, counts the frames for --stats and
// carries out the commands the display collected (F12's screenshot).
class Viewer final : public FrameObserver {
public:
    Viewer(const ViewerOptions& options, CounterSource& counter, ViewerServices services);

    void afterFrame(Display& display, Show& show) override;

    // The --stats line, once the loop has ended; empty without --stats.
    std::string statsLine() const;

private:
    void saveScreenshot(Show& show);

    const ViewerOptions options;
    CounterSource& counter;
    ViewerServices services;
    FramePacer pacer;
    FrameStats stats;
    std::optional<double> processorAtFirstFrame;
    double processorAtEnd = 0;
    std::string presentationPath;
};

}  // namespace lumiroll
