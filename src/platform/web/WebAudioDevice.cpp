/*
 * Drives the page's audio object through small JavaScript bridges. open binds a sample source and
 * a rate, start and pause switch playback, and close unbinds. feed, called once per frame, fills a
 * fixed block of two samples per frame from the source and posts copies until about queueMs of
 * frames are queued. The queue length and discard are only asked of the page while a source is
 * bound.
 */
#include "platform/web/WebAudioDevice.h"

#include <emscripten/emscripten.h>

namespace lumiroll {

namespace {

// The page's audio object (index.html) does the WebAudio side; 0 when the browser has none.
EM_JS(int, lumirollAudioOpen, (int rate), {
    const audio = Module.lumirollAudio;
    return audio && audio.open(rate) ? 1 : 0;
});
EM_JS(void, lumirollAudioPlay, (int on), { Module.lumirollAudio.play(!!on); });
EM_JS(void, lumirollAudioClose, (), { Module.lumirollAudio.close(); });
EM_JS(int, lumirollAudioQueued, (), { return Module.lumirollAudio.queuedFrames(); });
EM_JS(void, lumirollAudioDiscard, (), { Module.lumirollAudio.discard(); });
// HEAP16 is indexed in 16-bit elements, so the byte address is halved; slice copies frames * 2
// samples out of the module's memory, so the block can be refilled at once.
EM_JS(void, lumirollAudioPost, (const int16_t* samples, int frames), {
    Module.lumirollAudio.post(HEAP16.slice(samples >> 1, (samples >> 1) + frames * 2));
});

}  // namespace

WebAudioDevice::~WebAudioDevice() { close(); }

int WebAudioDevice::open(int32_t outputRate, SampleSource& from) {
    // A second open without close fails, as does a rate the page's object refuses.
    if (source != nullptr || outputRate <= 0 || !lumirollAudioOpen(outputRate)) return 0;
    source = &from;
    rate = outputRate;
    started = false;
    return 1;
}

int WebAudioDevice::start() {
    if (source == nullptr) return 0;
    started = true;
    // The first blocks are queued before playback starts, so it does not begin on an empty queue.
    feed();
    lumirollAudioPlay(1);
    return 1;
}

int WebAudioDevice::pause() {
    if (source == nullptr) return 0;
    started = false;
    lumirollAudioPlay(0);
    return 1;
}

// Returns 0 when nothing is open, so the destructor's call after an explicit close does nothing.
int WebAudioDevice::close() {
    if (source == nullptr) return 0;
    lumirollAudioClose();
    source = nullptr;
    started = false;
    return 1;
}

size_t WebAudioDevice::queuedFrames() const {
    return source != nullptr ? static_cast<size_t>(lumirollAudioQueued()) : 0;
}

void WebAudioDevice::discardQueued() {
    if (source != nullptr) lumirollAudioDiscard();
}

void WebAudioDevice::feed() {
    if (source == nullptr || !started) return;
    // At 48000 Hz: 48000 * 250 / 1000 = 12000 frames wanted.
    const size_t wanted = static_cast<size_t>(rate) * queueMs / 1000;
    // Counts up by the block size instead of asking the page again; with nothing queued and 12000
    // wanted, 12 blocks (12288 frames) are posted.
    for (size_t queued = queuedFrames(); queued < wanted; queued += blockFrames) {
        source->fill(block.data(), blockFrames);
        lumirollAudioPost(block.data(), static_cast<int>(blockFrames));
    }
}

}  // namespace lumiroll
