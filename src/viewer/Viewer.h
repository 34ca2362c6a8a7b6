#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "audio/AudioLibrary.h"
#include "platform/AudioDevice.h"
#include "platform/Counter.h"
#include "show/RunShow.h"
#include "viewer/FramePacer.h"
#include "viewer/FrameStats.h"
#include "viewer/Overlay.h"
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

// What the command line settles without the show: the usage, the version or a bad option,
// with the exit status and whether the text belongs on the error stream.
struct CommandLineAnswer {
    int status;
    std::string text;
    bool error;
};
std::optional<CommandLineAnswer> answerWithoutShow(const ParsedViewerOptions& parsed);

// The music library the options ask for: the core's mixer on the platform's device, or with
// --no-sound one that opens no device at all.
std::unique_ptr<AudioLibrary> audioLibraryFor(const ViewerOptions& options, AudioDevice& device);

// The window the options ask for.
DisplaySettings displaySettingsFor(const ViewerOptions& options);

// The viewer around the show's loop: caps the frame rate, counts the frames for --stats,
// carries out the commands the display collected (screenshot, pause, seeks, scene jumps, mute,
// the list of keys), shows the time and scene for a moment after each of them, and starts
// the show over or ends it at its length when asked to. When the sound device goes away it
// says so once and tries the default device every few seconds, the music put back where the
// show is once one plays.
class Viewer final : public FrameObserver {
public:
    // How long the time and scene stay on screen after a control key.
    static constexpr int64_t labelMs = 1500;
    // How often a lost sound device is looked for again.
    static constexpr int64_t soundRetryMs = 2000;

    Viewer(const ViewerOptions& options, CounterSource& counter, ViewerServices services);

    void showStarted(Show& show) override;
    const uint32_t* picture(Show& show) override;
    void afterFrame(Display& display, Show& show) override;
    void whileHidden(Display& display, Show& show) override;
    bool finished() const override { return ended; }

    // The --stats line, once the loop has ended; empty without --stats.
    std::string statsLine() const;

private:
    void saveScreenshot(Show& show);
    // Carries out a control key's command; the time and scene show for a moment.
    void control(ViewerCommand command, Show& show);
    // What goes on whether a frame was drawn or not: commands, the show's length, the sound.
    void keepUp(Display& display, Show& show);
    void watchSound(Show& show);

    const ViewerOptions options;
    CounterSource& counter;
    ViewerServices services;
    FramePacer pacer;
    FrameStats stats;
    std::optional<double> processorAtFirstFrame;
    double processorAtEnd = 0;
    std::string presentationPath;
    Overlay overlay;
    int64_t labelUntil = 0;  // counter value; the label shows while the counter is below it
    bool labelShown = false;
    bool keyListShown = false;
    bool muted = false;
    bool ended = false;
    bool soundLost = false;
    bool soundLossTold = false;
    int64_t nextSoundTry = 0;  // counter value
};

}  // namespace lumiroll
