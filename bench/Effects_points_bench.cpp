#include "effects/Angles.h"
#include "effects/CopperBars.h"
#include "effects/DotLogo.h"
#include "effects/PointCloud.h"
#include "effects/Random.h"
#include "effects/WobbleBar.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace lumiroll {
namespace {

struct Frame {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(320 * 240);
    Surface surface{320, 240, 32, 1280, pixels.data()};
};

// The scene's star step: move 3.5 nearer, draw onto black. The pixels the stars wrote are put
// back to black afterwards (at most 500 stores) so every iteration starts from a cleared frame.
void BM_StarsAdvanceAndDrawPixels(benchmark::State& state) {
    srand(8);
    PointCloud stars(500);
    placeStars(stars);
    Frame frame;
    for (auto _ : state) {
        advanceStars(stars, 3.5f);
        stars.drawPixels(frame.surface, 0);
        benchmark::ClobberMemory();
        for (int32_t i = 0; i < stars.count; ++i) {
            const CloudPoint& p = stars.points[i];
            if (p.screenX > 0 && p.screenX < 320 && p.screenY >= 0 && p.screenY < 240) frame.pixels[p.screenY * 320 + p.screenX] = 0;
        }
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_StarsAdvanceAndDrawPixels);

// The 300-point logo from the embedded mask, turning as in the fly-in scene; the sprites
// overwrite, so the frame needs no clearing.
void BM_LogoDrawSprites(benchmark::State& state) {
    srand(8);
    PointCloud logo(300);
    buildDotLogo(logo);
    Frame frame;
    int32_t t = 0;
    for (auto _ : state) {
        logo.setAngles(t * 256 / 5000, t * 256 / 6000, t * 256 / 7000);
        t = (t + 17) % 42000;
        logo.drawSprites(frame.surface);
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_LogoDrawSprites);

// Argument 0: the three coloured bars overlapping mid-sweep; 1: the five white bars.
void BM_CopperBarsDraw(benchmark::State& state) {
    CopperBars bars;
    if (state.range(0) == 0) {
        setUpRgbBars(bars);
        for (int k = 0; k < 3; ++k) bars.bars[k].top = 80 + 15 * k;
    } else {
        setUpWhiteBars(bars);
        for (int k = 0; k < 5; ++k) bars.bars[k].top = int32_t(90 * std::sin(5 * k * radiansPer256thTurn)) + 95;
    }
    Frame frame;
    for (auto _ : state) {
        bars.draw(frame.surface);
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 320 * 240);
}
BENCHMARK(BM_CopperBarsDraw)->Arg(0)->Arg(1);

// Argument: the span on every row; 240 is the widest smear the scene asks for.
void BM_WobbleBarDraw(benchmark::State& state) {
    WobbleBar bar;
    setUpWobbleBar(bar);
    for (int32_t r = 0; r < 240; ++r) {
        const double s1 = std::sin((100 + r) * radiansPer256thTurn), s2 = std::sin((140 + r) * radiansPer256thTurn);
        bar.wobbleRows[r].left = int32_t(((100 * s1) * s2) * s1 + 160);
        bar.wobbleRows[r].span = int32_t(state.range(0));
    }
    Frame frame;
    for (auto _ : state) {
        bar.draw(frame.surface);
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 240);
}
BENCHMARK(BM_WobbleBarDraw)->Arg(1)->Arg(60)->Arg(240);

}  // namespace
}  // namespace lumiroll
