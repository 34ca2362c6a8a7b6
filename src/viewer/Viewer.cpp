#include "viewer/Viewer.h"

#include <algorithm>
#include <utility>

#include "audio/MixingAudioLibrary.h"
#include "audio/SilentAudioLibrary.h"
#include "show/ShowSurfaces.h"
#include "viewer/SceneJumps.h"
#include "viewer/Screenshot.h"

namespace lumiroll {

std::optional<CommandLineAnswer> answerWithoutShow(const ParsedViewerOptions& parsed) {
    if (!parsed.error.empty()) return CommandLineAnswer{exitBadOption, "lumiroll: " + parsed.error + "\n", true};
    if (parsed.options.help) return CommandLineAnswer{exitNormal, viewerUsage("lumiroll"), false};
    if (parsed.options.version) return CommandLineAnswer{exitNormal, viewerVersion() + "\n", false};
    return std::nullopt;
}

std::unique_ptr<AudioLibrary> audioLibraryFor(const ViewerOptions& options, AudioDevice& device) {
    if (!options.sound) return std::make_unique<SilentAudioLibrary>();
    return std::make_unique<MixingAudioLibrary>(device);
}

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

void Viewer::showStarted(Show& show) {
    if (options.startAtMs > 0) show.seekTo(options.startAtMs);
}

const uint32_t* Viewer::picture(Show& show) {
    labelShown = labelShown && counter.counterValue() < labelUntil;
    if (!labelShown && !keyListShown) return show.frame();
    std::optional<Overlay::TimeLabel> label;
    if (labelShown) {
        const std::optional<SceneId> scene = show.timeline.newestActive();
        label = Overlay::TimeLabel{show.timeMs(), scene ? sceneName(*scene) : std::string_view()};
    }
    return overlay.compose(show.frame(), label, keyListShown);
}

void Viewer::afterFrame(Display& display, Show& show) {
    if (!processorAtFirstFrame) {
        processorAtFirstFrame = services.processorSeconds();
        presentationPath = display.presentationPath();
        if (display.claimsVsync()) pacer.presentationClaimsVsync();
    }
    stats.framePresented(counter.counterValue());
    keepUp(display, show);
    pacer.frameDone();
    processorAtEnd = services.processorSeconds();
}

void Viewer::whileHidden(Display& display, Show& show) { keepUp(display, show); }

void Viewer::keepUp(Display& display, Show& show) {
    ViewerCommand command;
    while (display.nextCommand(command)) {
        if (command == ViewerCommand::screenshot) saveScreenshot(show);
        else if (command == ViewerCommand::help) keyListShown = true;
        else if (command == ViewerCommand::hideHelp) keyListShown = false;
        else control(command, show);
    }
    // At its length the show starts over or ends; a paused show waits until it goes on.
    if (!show.isPaused() && show.timeMs() >= Show::lengthMs) {
        if (options.loop) show.restart();
        else if (options.exitAtEnd) ended = true;
    }
    watchSound(show);
}

// A lost device is said once; the music then waits where it was and comes back at the show's
// place on the next device that opens. Opening one costs a probe of the sound system: not
// every frame.
void Viewer::watchSound(Show& show) {
    MusicPlayer& music = show.musicPlayer;
    const int64_t now = counter.counterValue();
    if (!soundLost) {
        if (!music.outputLost()) return;
        soundLost = true;
        if (!soundLossTold) services.warn("the sound device went away; the show goes on without sound");
        soundLossTold = true;
        nextSoundTry = now;
    }
    if (now < nextSoundTry) return;
    nextSoundTry = now + soundRetryMs * counter.counterFrequency() / 1000;
    if (!music.reopenOutput()) return;
    soundLost = false;
    // A paused show puts its music in place when it goes on.
    if (!show.isPaused()) music.setPosition(show.timeMs());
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

void Viewer::control(ViewerCommand command, Show& show) {
    constexpr int32_t longSeekMs = 5000, shortSeekMs = 1000;
    const int32_t now = show.timeMs();
    // Past the show's length there is only the held end picture: seeks go no further.
    const int32_t last = std::max(now, Show::lengthMs);
    switch (command) {
        case ViewerCommand::pause:
            if (show.isPaused()) show.resume();
            else show.pause();
            break;
        case ViewerCommand::seekBack: show.seekTo(std::max(now - longSeekMs, 0)); break;
        case ViewerCommand::seekForward: show.seekTo(std::min(now + longSeekMs, last)); break;
        case ViewerCommand::seekBackShort: show.seekTo(std::max(now - shortSeekMs, 0)); break;
        case ViewerCommand::seekForwardShort: show.seekTo(std::min(now + shortSeekMs, last)); break;
        case ViewerCommand::previousScene: show.seekTo(previousSceneStart(now)); break;
        case ViewerCommand::nextScene:
            if (const std::optional<int32_t> next = nextSceneStart(now)) show.seekTo(*next);
            break;
        case ViewerCommand::home: show.seekTo(0); break;
        case ViewerCommand::mute:
            muted = !muted;
            show.musicPlayer.setMuted(muted);
            break;
        default: return;
    }
    labelShown = true;
    labelUntil = counter.counterValue() + labelMs * counter.counterFrequency() / 1000;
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
