#include "effects/Landscape.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace lumiroll {
namespace {

// One frame of the show's flight per iteration: the camera moves along x = 128 L with
// heading L and descends from 576, L stepping through 0..5119 and starting over.
void BM_LandscapeFlight(benchmark::State& state) {
    Landscape land;
    setLandscapeRamps(land);
    std::vector<uint32_t> pixels(Landscape::screenPixels, 0);
    Surface surface{Landscape::screenWidth, Landscape::screenHeight, 32, Landscape::screenWidth * 4, pixels.data()};
    int32_t L = 0;
    for (auto _ : state) {
        land.setCamera(0, 128 * L, L, std::max(0, 576 - L));
        land.draw(surface);
        benchmark::DoNotOptimize(pixels.data());
        L = (L + 1) % 5120;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LandscapeFlight)->Unit(benchmark::kMicrosecond);

// The constructor: terrain, smoothing, shades, tables.
void BM_LandscapeConstruct(benchmark::State& state) {
    for (auto _ : state) {
        Landscape land;
        benchmark::DoNotOptimize(land.heightMap.get());
    }
}
BENCHMARK(BM_LandscapeConstruct)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumiroll
