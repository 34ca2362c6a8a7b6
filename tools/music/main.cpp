// Composes the show's module and writes it, with a report of its sections and levels:
//   lumiroll-compose <module.it> [<rendering.wav>]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "Composition.h"
#include "Render.h"
#include "Score.h"

namespace {

using namespace lumiroll::music;

// Relative to 32768, the int16 full scale; the 1e-9 floor turns silence into about -270 dB instead
// of minus infinity.
double decibels(double value) { return 20 * std::log10(std::max(value, 1e-9) / 32768.0); }

// Peak and RMS of the rendering from `from` to `to` seconds, in dB of full scale.
void printLevels(const std::vector<int16_t>& frames, double from, double to) {
    // Frames are interleaved, so seconds become value indices at twice the frame number; both ends
    // are clamped to the rendering, and both channels pool into one peak and RMS.
    const size_t first = std::min(frames.size(), size_t(from * renderRate) * 2);
    const size_t last = std::min(frames.size(), size_t(to * renderRate) * 2);
    double peak = 0, sum = 0;
    for (size_t i = first; i < last; ++i) {
        peak = std::max(peak, std::abs(double(frames[i])));
        sum += double(frames[i]) * frames[i];
    }
    // An empty range reports an RMS of 0, which prints at the floor.
    const double rms = last > first ? std::sqrt(sum / double(last - first)) : 0;
    std::printf("  peak %6.1f dB  rms %6.1f dB\n", decibels(peak), decibels(rms));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <module.it> [<rendering.wav>]\n", argv[0]);
        return 2;
    }
    const Composition composition = composeShow();
    const std::vector<uint8_t> bytes = writeIt(composition.module);
    // The module file is written before rendering, so it exists even when libopenmpt refuses it.
    std::ofstream(argv[1], std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    const Rendering rendering = render(bytes);
    if (!rendering.loaded) {
        std::fprintf(stderr, "libopenmpt refused the module:\n%s", rendering.log.c_str());
        return 1;
    }
    const std::vector<double> starts = orderStarts(bytes);
    // Two values per frame, turned into seconds at renderRate.
    const double length = double(rendering.frames.size() / 2) / renderRate;
    std::printf("%s: %zu bytes, %d channels, %zu patterns, %zu orders, speed %d, %.2f s\n",
                argv[1], bytes.size(), composition.module.channels,
                composition.module.patterns.size(), composition.module.orders.size(),
                composition.module.speed, length);
    for (size_t i = 0; i < composition.sections.size(); ++i) {
        const Section& section = composition.sections[i];
        // Uses the section's firstPattern as an index into the order start times.
        const double start = starts[size_t(section.firstPattern)];
        // A section ends where the next one starts; the last one runs to the end of the rendering.
        const double end = i + 1 < composition.sections.size()
                               ? starts[size_t(composition.sections[i + 1].firstPattern)]
                               : length;
        std::printf("%-12s scene %6d ms  starts %9.2f ms (row %4d, %3d rows, tempo %d-%d)",
                    section.name.c_str(), section.sceneMs, start * 1000, section.firstRow,
                    section.rows, section.slowestTempo, section.fastestTempo);
        printLevels(rendering.frames, start, end);
    }
    std::printf("%-12s", "whole");
    printLevels(rendering.frames, 0, length);
    // The WAV is written before the log check below, so it is saved even when libopenmpt reported
    // messages.
    if (argc == 3 && !writeWav(argv[2], rendering.frames, renderRate)) {
        std::fprintf(stderr, "could not write %s\n", argv[2]);
        return 1;
    }
    // Any libopenmpt message still makes the exit status 1 after the full report; usage errors
    // give 2.
    if (!rendering.log.empty()) {
        std::fprintf(stderr, "libopenmpt said:\n%s", rendering.log.c_str());
        return 1;
    }
    return 0;
}
