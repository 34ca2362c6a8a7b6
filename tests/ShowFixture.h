#pragma once
#include <memory>
#include <vector>

#include "FakeCounter.h"
#include "audio/SilentAudioLibrary.h"
#include "show/Show.h"

namespace lumiroll {

// A fresh show on a fake clock that stands still during a frame, as the capture tool runs it.
struct ShowFixture {
    FakeCounter counter{1000};
    SilentAudioLibrary audio;
    std::unique_ptr<Show> show = std::make_unique<Show>(counter, audio);

    ShowFixture() {
        show->prepare();
        show->start();
    }

    ShowSurfaces& surfaces() { return show->surfaces(); }
    Surface& frame() { return *surfaces().frameSurface; }
    uint32_t pixel(int x, int y) { return frame().pixels[y * frameWidth + x]; }
    std::vector<uint32_t> frameCopy() {
        return std::vector<uint32_t>(frame().pixels, frame().pixels + framePixels);
    }

    // Runs one frame at show time ms.
    void frameAt(int64_t ms) {
        counter.value = ms;
        show->step();
    }
    // Runs frames every step ms from `from` up to and including `to`.
    void runFrames(int64_t from, int64_t to, int64_t step = 17) {
        for (int64_t ms = from; ms <= to; ms += step) frameAt(ms);
    }
};

}  // namespace lumiroll
