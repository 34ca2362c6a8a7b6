#pragma once
#include <memory>
#include <vector>

#include "FakeCounter.h"
#include "audio/SilentAudioLibrary.h"
#include "show/RunShow.h"
#include "show/SceneScript.h"

namespace lumiroll {

// A fresh show on a fake clock that stands still during a frame, as the capture tool runs it.
struct ShowFixture {
    FakeCounter counter{1000};
    SilentAudioLibrary audio;
    std::unique_ptr<ShowObjects> show = std::make_unique<ShowObjects>(counter, audio);
    std::unique_ptr<ShowSurfaces> surfaces;
    std::unique_ptr<SceneScript> script;

    ShowFixture() {
        setUpContent(*show);
        surfaces = std::make_unique<ShowSurfaces>();
        fillPixels(frame().pixels, framePixels, 0, 0);
        counter.value = 0;
        show->timeline.start();
        script = std::make_unique<SceneScript>(*show, *surfaces);
    }

    Surface& frame() { return *surfaces->frameSurface; }
    uint32_t pixel(int x, int y) { return frame().pixels[y * frameWidth + x]; }
    std::vector<uint32_t> frameCopy() {
        return std::vector<uint32_t>(frame().pixels, frame().pixels + framePixels);
    }

    // Runs one frame at show time ms.
    void frameAt(int64_t ms) {
        counter.value = ms;
        show->timeline.update();
        script->run();
    }
    // Runs frames every step ms from `from` up to and including `to`.
    void runFrames(int64_t from, int64_t to, int64_t step = 17) {
        for (int64_t ms = from; ms <= to; ms += step) frameAt(ms);
    }
};

}  // namespace lumiroll
