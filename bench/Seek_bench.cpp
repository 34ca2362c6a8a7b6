// How long a seek takes: the frames before the target are stepped without drawing, and the
// target's frame is drawn. The far end of the show (the loop's restart time) is the dearest.
#include <benchmark/benchmark.h>

#include <memory>

#include "audio/SilentAudioLibrary.h"
#include "show/Show.h"

namespace lumiroll {
namespace {

class StillCounter final : public CounterSource {
public:
    int64_t counterValue() override { return 0; }
    int64_t counterFrequency() override { return 1'000'000'000; }
};

void BM_SeekAndDraw(benchmark::State& state) {
    StillCounter counter;
    SilentAudioLibrary audio;
    const auto show = std::make_unique<Show>(counter, audio);
    show->prepare();
    show->start();
    const auto ms = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        show->seekTo(ms);
        show->step();
        benchmark::DoNotOptimize(show->frame()[0]);
    }
}
BENCHMARK(BM_SeekAndDraw)->ArgName("ms")->Arg(14000)->Arg(63035)->Arg(97000)->Arg(117999)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumiroll
