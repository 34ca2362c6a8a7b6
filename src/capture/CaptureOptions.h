#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumiroll {

// What one run of the capture tool is asked to do. Empty paths mean "not wanted".
struct CaptureOptions {
    int32_t fps = 60;
    int32_t fromMs = 0;          // frames with fromMs <= t_k <= durationMs are written
    int32_t durationMs = 100000;  // the last millisecond: --duration or --to
    int32_t scale = 3;
    int32_t videoWidth = 0, videoHeight = 0;  // --size; 0 x 0: the frame times the scale
    std::string framesDir;
    std::vector<int64_t> select;  // frames to write to framesDir; empty = all
    std::string hashesFile;       // "-" for standard output
    std::string audioFile;
    std::string videoFile;
    std::string contactSheetFile;
    bool quiet = false;
    bool help = false;
    bool version = false;
};

// Either options or the one-line reason they were refused (naming the option at fault).
struct ParsedOptions {
    std::optional<CaptureOptions> options;
    std::string error;
};

// Reads the command line (argv[0] excluded) and checks what can be checked without touching
// the file system: numbers, ranges and --select against the duration.
ParsedOptions parseCaptureOptions(const std::vector<std::string>& arguments);

// The text printed by --help.
std::string captureUsage();

// "lumiroll-capture 1.0.0": the tool's name and the version the build was given.
std::string captureVersion();

}  // namespace lumiroll
