// The show in a web page: index.html loads this program, which prepares the show and shows its
// black first frame; the page calls lumirollStart on the user's first click or key, once the
// audio may run, and from then on one frame is drawn per animation frame of the browser.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>

#include "audio/AudioLibrary.h"
#include "platform/web/BrowserCounter.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebDisplay.h"
#include "show/RunShow.h"
#include "viewer/Viewer.h"

namespace {

using namespace lumiroll;

// Frames are capped at 60 a second as on the desktop; a faster screen skips its extra frames.
constexpr double framePeriodMs = 1000.0 / 60.0;
// A frame whose callback comes this little early still counts as on time.
constexpr double frameSlackMs = 2.0;

// A warning in the browser's console (standard error would show as an error there).
EM_JS(void, lumirollWarn, (const char* line), { console.warn("lumiroll: " + UTF8ToString(line)); });

ViewerServices pageServices() {
    ViewerServices services;
    services.sleep = [](int64_t) {};  // the browser paces the frames
    // A page cannot read its processor time; the wall clock stands in (only --stats reads it).
    services.processorSeconds = [] { return emscripten_get_now() / 1000.0; };
    services.print = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    services.warn = [](const std::string& line) { lumirollWarn(line.c_str()); };
    services.keys = webKeys();
    return services;
}

ViewerOptions pageOptions() {
    ViewerOptions options;
    options.maxFps = 0;  // capped by the frame callback instead of by sleeping
    return options;
}

// Everything lives as long as the page.
struct Page {
    BrowserCounter counter;
    WebAudioDevice audioDevice;
    std::unique_ptr<AudioLibrary> audio = audioLibraryFor(pageOptions(), audioDevice);
    // Built before the display opens, as the show's objects always are.
    std::unique_ptr<Show> show = std::make_unique<Show>(counter, *audio);
    WebDisplay display;
    Viewer viewer{pageOptions(), counter, pageServices()};
    bool started = false;
    bool pausedWhileHidden = false;
    double due = 0;  // when the next frame may be drawn, in the page's milliseconds
};

Page* page = nullptr;

EM_BOOL onAnimationFrame(double now, void*) {
    if (now < page->due - frameSlackMs) return EM_TRUE;
    page->due = now - page->due > framePeriodMs ? now + framePeriodMs : page->due + framePeriodMs;
    page->audioDevice.feed();
    if (showFrame(page->display, *page->show, &page->viewer)) return EM_TRUE;
    closeShow(page->display, *page->show);
    return EM_FALSE;
}

// A hidden page gets no animation frames and would starve the music while the show's clock
// runs on: the show waits for the page to come back.
EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    Show& show = *page->show;
    if (event->hidden && !show.isPaused()) {
        show.pause();
        page->pausedWhileHidden = true;
    } else if (!event->hidden && page->pausedWhileHidden) {
        page->pausedWhileHidden = false;
        if (show.isPaused()) show.resume();
    }
    return EM_FALSE;
}

// Tells the page that the first frame is up (or that there is nowhere to show it).
EM_JS(void, lumirollPageReady, (int ok), {
    if (typeof Module.showReady === "function") Module.showReady(!!ok);
});

}  // namespace

extern "C" {

// The music starts and with it the show's millisecond 0.
EMSCRIPTEN_KEEPALIVE void lumirollStart() {
    if (page == nullptr || page->started) return;
    page->started = true;
    startShow(*page->show, &page->viewer);
    page->display.acceptKeys();
    emscripten_set_visibilitychange_callback(nullptr, false, &onVisibilityChange);
    emscripten_request_animation_frame_loop(&onAnimationFrame, nullptr);
}

// The show's millisecond now; 0 until it has started.
EMSCRIPTEN_KEEPALIVE int lumirollShowMs() { return page != nullptr && page->started ? page->show->timeMs() : 0; }

}  // extern "C"

int main() {
    page = new Page;
    lumirollPageReady(openShow(page->display, *page->show) == 0);
    return 0;
}
