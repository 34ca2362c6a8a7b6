// Start-up cost of the built-in pictures and the mask.
#include <benchmark/benchmark.h>

#include "image/Picture.h"
#include "platform/ResourceIds.h"

namespace lumiroll {
namespace {

// Each iteration loads the picture named by the resource id argument and frees it again, so the
// time covers decoding plus allocation and release. Reading its pixel pointer keeps the load from
// being optimised away.
void BM_LoadPicture(benchmark::State& state) {
    const int32_t id = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        Surface* picture = loadPicture(id);
        benchmark::DoNotOptimize(picture->pixels);
        freeSurface(picture);
    }
}
BENCHMARK(BM_LoadPicture)
    ->Arg(titlePictureResource)
    ->Arg(widePictureResource)
    ->Arg(spriteResource)
    ->Arg(endPictureResource);

// unpackMask refills logoMask in place on every call, and reading its first element afterwards
// keeps that work observable.
void BM_UnpackMask(benchmark::State& state) {
    for (auto _ : state) {
        unpackMask();
        benchmark::DoNotOptimize(logoMask[0]);
    }
}
BENCHMARK(BM_UnpackMask);

}  // namespace
}  // namespace lumiroll
