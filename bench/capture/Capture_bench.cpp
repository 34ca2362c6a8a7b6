// The capture's speed: one frame of each stage of the show, and the whole show at 60 fps with
// a CRC-32 per frame, which is what `lumiroll-capture --hashes` does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "capture/CaptureShow.h"
#include "capture/ContactSheet.h"
#include "show/FrameClock.h"
#include "capture/FrameHash.h"
#include "capture/Progress.h"
#include "show/ShowSurfaces.h"

namespace lumiroll {
namespace {

// One show for all stages, run on at 60 fps to each stage's time so that stars, bars and
// the logo are where the capture has them. Stages are registered in time order.
CaptureShow& sharedShow() {
    static CaptureShow show;
    return show;
}
int64_t sharedFrame = 0;

void stageFrame(benchmark::State& state) {
    const int32_t ms = static_cast<int32_t>(state.range(0));
    CaptureShow& show = sharedShow();
    for (; frameTimeMs(sharedFrame, 60) < ms; ++sharedFrame)
        show.renderAt(static_cast<int32_t>(frameTimeMs(sharedFrame, 60)));
    for (auto _ : state) {
        show.renderAt(ms);
        benchmark::DoNotOptimize(show.frame()[0]);
    }
}

// The stages of the contact sheet, with the medley's four effects in turn (350 ms each).
void stageTimes(benchmark::internal::Benchmark* b) {
    std::vector<int32_t> times;
    for (const ContactStage& stage : contactSheetStages()) times.push_back((stage.fromMs + stage.toMs) / 2);
    for (const int32_t medley : {34030, 34380, 34730, 35080}) times.push_back(medley);
    std::sort(times.begin(), times.end());
    for (const int32_t t : times) b->Arg(t);
}
BENCHMARK(stageFrame)->Apply(stageTimes)->ArgName("ms")->Unit(benchmark::kMicrosecond);

void wholeShowHashes(benchmark::State& state) {
    const int64_t frames = frameCount(100000, 60);
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto show = std::make_unique<CaptureShow>();
        state.ResumeTiming();
        uint32_t crc = 0;
        for (int64_t k = 0; k < frames; ++k) {
            const double before = threadCpuSeconds();
            show->renderAt(static_cast<int32_t>(frameTimeMs(k, 60)));
            slowest = std::max(slowest, threadCpuSeconds() - before);
            crc ^= pixelsCrc32(show->frame(), framePixels);
        }
        benchmark::DoNotOptimize(crc);
        state.PauseTiming();
        show.reset();
        state.ResumeTiming();
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames * state.iterations()),
                                                    benchmark::Counter::kIsRate);
    state.counters["slowest_cpu_ms"] = slowest * 1000;  // the costliest frame, in processor time
}
BENCHMARK(wholeShowHashes)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace lumiroll
