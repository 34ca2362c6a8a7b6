#include "platform/sdl/LinuxProgram.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <span>
#include <string>
#include <thread>

#include "image/Icon.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/sdl/MonotonicCounter.h"
#include "platform/sdl/QuitSignals.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/X11Connection.h"
#include "show/RunShow.h"
#include "viewer/Viewer.h"

namespace lumiroll {

namespace {

ViewerServices linuxServices() {
    ViewerServices services;
    services.sleep = [](int64_t ns) { std::this_thread::sleep_for(std::chrono::nanoseconds(ns)); };
    services.processorSeconds = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    services.print = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    services.warn = [](const std::string& line) { std::fprintf(stderr, "lumiroll: %s\n", line.c_str()); };
    return services;
}

}  // namespace

int runLinuxProgram(int argc, char** argv, AudioDevice& audioDevice) {
    const ParsedViewerOptions parsed =
        parseViewerOptions(std::span<const char* const>(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0));
    if (const auto answer = answerWithoutShow(parsed)) {
        std::fputs(answer->text.c_str(), answer->error ? stderr : stdout);
        return answer->status;
    }
    const ViewerOptions& options = parsed.options;
    // Our own handlers: SDL's would make a signal an ordinary quit, and the shell would never know.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    catchQuitSignals();

    int status;
    std::string lostReason;
    {
        MonotonicCounter counter;
        const std::unique_ptr<AudioLibrary> audio = audioLibraryFor(options, audioDevice);
        // Built before the display opens, as the show's objects always are: the terrain and
        // the stars come out the same on every run.
        const auto show = std::make_unique<Show>(counter, *audio);
        SdlDisplay display(displaySettingsFor(options));
        Surface* icon = decodeIcon(findResource(iconResource), 32);
        display.setIcon(icon);
        Viewer viewer(options, counter, linuxServices());
        status = runShow(display, *show, &viewer);
        freeSurface(icon);
        lostReason = display.lostReason();
        if (!lostReason.empty() && !x11LossTold()) std::fprintf(stderr, "lumiroll: %s\n", lostReason.c_str());
        if (status == exitNormal && options.stats) std::printf("%s\n", viewer.statsLine().c_str());
    }  // the show's objects are destroyed in reverse order; the music player frees the audio
    // SDL would take down a window on a display that is gone, and wait for it for ever.
    if (lostReason.empty()) SDL_Quit();
    endByQuitSignal();
    return status;
}

}  // namespace lumiroll
