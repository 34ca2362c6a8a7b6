/*
 * Times the rotozoomer drawing a 320x240 picture into a frame at a set of angles and scales, and
 * times a lens applied to a frame. Each benchmark builds its own Frames: a filled source picture
 * and a target frame, each a Surface over its own vector. The vectors are declared before the
 * surfaces, so their data() pointers exist when the surfaces take them.
 */
#include "effects/Lens.h"
#include "effects/Rotozoomer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace lumiroll {
namespace {

struct Frames {
    std::vector<uint32_t> sourcePixels = std::vector<uint32_t>(320 * 240);
    std::vector<uint32_t> framePixels = std::vector<uint32_t>(320 * 240);
    Surface source{320, 240, 32, 1280, sourcePixels.data()};
    Surface frame{320, 240, 32, 1280, framePixels.data()};
    Frames() {
        // Multiplying each index by 2654435761 (modulo 2^32) makes neighbouring pixels differ, so
        // reads cannot all be served by one repeated value.
        for (size_t i = 0; i < sourcePixels.size(); ++i) sourcePixels[i] = static_cast<uint32_t>(i * 2654435761u);
    }
};

// Arguments: angle, scale in hundredths. Scale 1 stays inside the picture; 6 and -4 are the
// ends of the show's swing, where most indices need the wrap.
void BM_RotozoomerDraw(benchmark::State& state) {
    Frames frames;
    const auto angle = static_cast<int32_t>(state.range(0));
    // The second argument is in hundredths: 250 gives 2.5f, -400 gives -4.0f, and 0 gives a scale
    // of 0.
    const float scale = static_cast<float>(state.range(1)) / 100.0f;
    for (auto _ : state) {
        Rotozoomer::draw(frames.source, frames.frame, angle, scale);
        benchmark::DoNotOptimize(frames.framePixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 320 * 240);
}
BENCHMARK(BM_RotozoomerDraw)->Args({0, 100})->Args({200, 100})->Args({360, 250})->Args({700, 600})
    ->Args({1000, -400})->Args({300, 0});

void BM_LensApply(benchmark::State& state) {
    Frames frames;
    // The same lens draws at the same place every iteration, over the frame the previous iteration
    // left.
    Lens lens(30, 240);
    for (auto _ : state) {
        lens.apply(frames.frame, 40, 0);
        benchmark::DoNotOptimize(frames.framePixels.data());
        benchmark::ClobberMemory();
    }
    // Items are counted as 240 * 240 pixels per application, not the whole frame.
    state.SetItemsProcessed(state.iterations() * 240 * 240);
}
BENCHMARK(BM_LensApply);

}  // namespace
}  // namespace lumiroll
