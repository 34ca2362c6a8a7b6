#include "viewer/Viewer.h"

#include <utility>

#include "show/ShowSurfaces.h"
#include "viewer/Screenshot.h"

namespace lumiroll {

DisplaySettings displaySettingsFor(const ViewerOptions& options) {
    DisplaySettings settings;
    settings.fullscreen = options.fullscreen;
    settings.zoom = options.scale;
    settings.integerScale = options.integerScale;
    settings.monitor = options.display;
    settings.vsync = options.maxFps != 0;  // an uncapped loop must not wait for the screen
    return settings;
}

Viewer::Viewer(const ViewerOptions& options, CounterSource& counter, ViewerServices services)
    : options(options),
      counter(counter),
      services(std::move(services)),
      pacer(counter, options.maxFps, this->services.sleep),
      stats(counter.counterFrequency()) {}

void Viewer::afterFrame(Display& display, Show& show) {
    if (!processorAtFirstFrame) {
        processorAtFirstFrame = services.processorSeconds();
        presentationPath = display.presentationPath();
        if (display.claimsVsync()) pacer.presentationClaimsVsync();
    }
    stats.framePresented(counter.counterValue());

    ViewerCommand command;
    while (display.nextCommand(command)) {
        if (command == ViewerCommand::screenshot) saveScreenshot(show);
    }
    pacer.frameDone();
    processorAtEnd = services.processorSeconds();
}

// The frame on screen is the one the show drew last; it is named after the show's time now,
// a few milliseconds after it was drawn.
void Viewer::saveScreenshot(Show& show) {
    std::string name, error;
    const int32_t ms = show.masterClock.elapsedMs();
    if (lumiroll::saveScreenshot(show.frame(), frameWidth, frameHeight, ms, name, error)) {
        services.print(name);
    } else {
        services.warn(error);
    }
}

std::string Viewer::statsLine() const {
    if (!options.stats) return "";
    const double processor = processorAtFirstFrame ? processorAtEnd - *processorAtFirstFrame : 0;
    std::string path = presentationPath;
    if (pacer.pacedByVsync()) path += ", paced by vsync";
    else if (options.maxFps > 0) path += ", capped at " + std::to_string(options.maxFps) + " frames/s";
    return stats.summary(processor, path);
}

}  // namespace lumiroll
