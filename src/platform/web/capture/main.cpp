// lumiroll-capture compiled to WebAssembly for node: the frame hashes only, to show that the
// show's frames come out the same here as in the native build. The other outputs (pictures,
// music, video) stay with the native tool.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "capture/CaptureOptions.h"
#include "capture/CaptureShow.h"
#include "image/PngEncoder.h"
#include "show/FrameClock.h"
#include "show/ShowSurfaces.h"

namespace {

using namespace lumiroll;

// Bad options and unsupported outputs end with status 2; file errors end with status 1 instead.
int refuse(const std::string& message) {
    std::fprintf(stderr, "lumiroll-capture: %s\n", message.c_str());
    return 2;
}

// Closes a file that was opened, but leaves standard output (chosen by "-") open.
struct FileCloser {
    void operator()(FILE* file) const {
        if (file != stdout) std::fclose(file);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // argv[0], the program name, is left out of the options.
    const ParsedOptions parsed = parseCaptureOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) return refuse(parsed.error);
    const CaptureOptions& o = *parsed.options;
    if (o.help) {
        std::fputs(captureUsage().c_str(), stdout);
        std::puts("\nThis WebAssembly build writes --hashes only.");
        return 0;
    }
    if (o.version) {
        std::printf("%s\n", captureVersion().c_str());
        return 0;
    }
    // Every output other than the hashes belongs to the native tool.
    if (!o.framesDir.empty() || !o.audioFile.empty() || !o.videoFile.empty() || !o.contactSheetFile.empty())
        return refuse("this WebAssembly build writes --hashes only");
    if (o.hashesFile.empty()) return refuse("nothing to do: give --hashes FILE (or - for standard output)");

    // Files are node's own (the build links its raw file system).
    std::unique_ptr<FILE, FileCloser> hashes(o.hashesFile == "-" ? stdout : std::fopen(o.hashesFile.c_str(), "w"));
    // fopen failed; errno says why.
    if (hashes == nullptr) {
        std::fprintf(stderr, "lumiroll-capture: %s: %s\n", o.hashesFile.c_str(), std::strerror(errno));
        return 1;
    }

    // The loop runs from the first frame at or after --from up to the total count, so a start past
    // the end writes no lines.
    const int64_t first = firstFrameAtOrAfter(o.fromMs, o.fps);
    const int64_t frames = frameCount(o.durationMs, o.fps);
    CaptureShow show;
    if (o.fromMs > 0) show.skipTo(o.fromMs);
    using Clock = std::chrono::steady_clock;
    Clock::duration rendering{};
    for (int64_t k = first; k < frames; ++k) {
        const int64_t ms = frameTimeMs(k, o.fps);
        // Only renderAt is timed, so hashing and writing stay out of the reported time per frame.
        const Clock::time_point before = Clock::now();
        show.renderAt(static_cast<int32_t>(ms));
        rendering += Clock::now() - before;
        // CRC-32 seeded with 0 over framePixels pixels of 4 bytes each, read as bytes in memory
        // order.
        const uint32_t crc = computeCrc32(0, reinterpret_cast<const uint8_t*>(show.frame()), framePixels * 4);
        // One line per frame: its index, its time in ms and the CRC as 8 hex digits.
        std::fprintf(hashes.get(), "%lld %lld %08x\n", static_cast<long long>(k), static_cast<long long>(ms),
                     static_cast<unsigned>(crc));
    }
    // A write that failed in the buffer only shows at the flush or in the error flag, and gives
    // status 1.
    if (std::fflush(hashes.get()) != 0 || std::ferror(hashes.get())) {
        std::fprintf(stderr, "lumiroll-capture: %s: %s\n", o.hashesFile.c_str(), std::strerror(errno));
        return 1;
    }
    // frames > first keeps the average from dividing by zero frames.
    if (!o.quiet && frames > first) {
        std::fprintf(stderr, "%lld frames, %.3f ms of rendering per frame\n", static_cast<long long>(frames - first),
                     std::chrono::duration<double, std::milli>(rendering).count() / static_cast<double>(frames - first));
    }
    return 0;
}
