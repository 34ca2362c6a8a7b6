// Row conversion speed: each converter on one 320-pixel row and on a 320x240 frame converted row
// by row as presentation does, beside memcpy of the same source bytes and beside the per-pixel
// loop each block converter would otherwise be. Bytes per second count source bytes (4 per
// pixel) throughout, so every figure compares directly with memcpy's.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "display/PixelConverter.h"
#include "display/PixelConverterPaths.h"

namespace lumiroll {
namespace {

// These match the show's 320x240 frame; every converter call below is one 320-pixel row.
constexpr unsigned width = 320;
constexpr unsigned height = 240;
// Source bytes of a whole frame at 4 per pixel: 320 * 240 * 4 = 307200. That is also the
// destination's size, which fits even the 4-byte formats.
constexpr size_t frameBytes = size_t{width} * height * 4;

// Both buffers are shared by every benchmark. The source is filled from an mt19937 seeded with 1,
// so every run converts the same pixels.
struct Buffers {
    std::vector<uint32_t> source;
    std::vector<uint8_t> destination;
    Buffers() : source(size_t{width} * height), destination(frameBytes) {
        std::mt19937 random(1);
        // Masking clears the top byte of each pixel, leaving only the low 24 bits random.
        for (uint32_t& pixel : source) pixel = static_cast<uint32_t>(random()) & 0xFFFFFF;
    }
};

// The function-local static is built on first use and then reused, so later benchmarks do not pay
// for the random fill.
Buffers& buffers() {
    static Buffers instance;
    return instance;
}

// Each iteration converts the first source row into the start of the destination. The byte count
// is 320 * 4 = 1280 source bytes whatever size the output format has.
void Row(benchmark::State& state, PixelConverter convert) {
    Buffers& b = buffers();
    for (auto _ : state) {
        convert(b.source.data(), b.destination.data(), width);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * width * 4);
}

// Destination rows are packed at width times the output's bytes per pixel. For example, a 2-byte
// format has a pitch of 640, so a frame fills 153600 of the 307200 destination bytes.
void Frame(benchmark::State& state, PixelConverter convert, unsigned bytesPerPixel) {
    Buffers& b = buffers();
    const size_t pitch = size_t{width} * bytesPerPixel;
    for (auto _ : state) {
        for (unsigned y = 0; y < height; ++y)
            convert(b.source.data() + size_t{y} * width, b.destination.data() + y * pitch, width);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frameBytes));
}

// This is the baseline for Row: a plain copy of the same 1280 source bytes. The DoNotOptimize
// before each copy stops the compiler from treating repeated copies as one.
void MemcpyRow(benchmark::State& state) {
    Buffers& b = buffers();
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.destination.data());
        std::memcpy(b.destination.data(), b.source.data(), width * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * width * 4);
}

// This is the baseline for Frame: one memcpy of all 307200 bytes.
void MemcpyFrame(benchmark::State& state) {
    Buffers& b = buffers();
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.destination.data());
        std::memcpy(b.destination.data(), b.source.data(), frameBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frameBytes));
}

// A frame as presentation converts it, one row per call.
void MemcpyFrameRows(benchmark::State& state) {
    // Both sides step 1280 bytes per row here, because the copy keeps 4 bytes per pixel.
    Buffers& b = buffers();
    for (auto _ : state) {
        for (unsigned y = 0; y < height; ++y) {
            benchmark::DoNotOptimize(b.destination.data());
            std::memcpy(b.destination.data() + size_t{y} * width * 4,
                        b.source.data() + size_t{y} * width, width * 4);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frameBytes));
}

// Each baseline reports source bytes like the converters, so their rates line up.
BENCHMARK(MemcpyRow);
BENCHMARK(MemcpyFrame);
BENCHMARK(MemcpyFrameRows);

// The converters as the display uses them.
BENCHMARK_CAPTURE(Row, convertCopy32, convertCopy32);
// BENCHMARK_CAPTURE names each run Row/<label> and passes the converter as the extra argument of
// Row.
BENCHMARK_CAPTURE(Row, convertSwap32, convertSwap32);
BENCHMARK_CAPTURE(Row, convertRgb24, convertRgb24);
BENCHMARK_CAPTURE(Row, convertBgr24, convertBgr24);
BENCHMARK_CAPTURE(Row, convertRgb565, convertRgb565);
BENCHMARK_CAPTURE(Row, convertBgr565, convertBgr565);
BENCHMARK_CAPTURE(Row, convertRgb555, convertRgb555);
BENCHMARK_CAPTURE(Row, convertBgr555, convertBgr555);
// The last argument is the output format's bytes per pixel, which sets the destination pitch in
// Frame.
BENCHMARK_CAPTURE(Frame, convertCopy32, convertCopy32, 4);
BENCHMARK_CAPTURE(Frame, convertSwap32, convertSwap32, 4);
BENCHMARK_CAPTURE(Frame, convertRgb24, convertRgb24, 3);
BENCHMARK_CAPTURE(Frame, convertBgr24, convertBgr24, 3);
BENCHMARK_CAPTURE(Frame, convertRgb565, convertRgb565, 2);
BENCHMARK_CAPTURE(Frame, convertBgr565, convertBgr565, 2);
BENCHMARK_CAPTURE(Frame, convertRgb555, convertRgb555, 2);
BENCHMARK_CAPTURE(Frame, convertBgr555, convertBgr555, 2);

// What each block converter would cost pixel by pixel.
BENCHMARK_CAPTURE(Row, copy32PerPixel, pixelpath::copy32PerPixel);
// These are the pixel-by-pixel paths, run through the same Row and Frame harness as the converters
// above.
BENCHMARK_CAPTURE(Row, rgb24PerPixel, pixelpath::rgb24PerPixel);
BENCHMARK_CAPTURE(Row, rgb565PerPixel, pixelpath::rgb565PerPixel);
BENCHMARK_CAPTURE(Row, bgr565PerPixel, pixelpath::bgr565PerPixel);
BENCHMARK_CAPTURE(Row, rgb555PerPixel, pixelpath::rgb555PerPixel);
BENCHMARK_CAPTURE(Row, bgr555PerPixel, pixelpath::bgr555PerPixel);
BENCHMARK_CAPTURE(Frame, copy32PerPixel, pixelpath::copy32PerPixel, 4);
BENCHMARK_CAPTURE(Frame, rgb24PerPixel, pixelpath::rgb24PerPixel, 3);
BENCHMARK_CAPTURE(Frame, rgb565PerPixel, pixelpath::rgb565PerPixel, 2);
BENCHMARK_CAPTURE(Frame, bgr565PerPixel, pixelpath::bgr565PerPixel, 2);
BENCHMARK_CAPTURE(Frame, rgb555PerPixel, pixelpath::rgb555PerPixel, 2);
BENCHMARK_CAPTURE(Frame, bgr555PerPixel, pixelpath::bgr555PerPixel, 2);

}  // namespace
}  // namespace lumiroll
