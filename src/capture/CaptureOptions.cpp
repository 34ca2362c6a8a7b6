/*
 * Parses the capture tool's command line into CaptureOptions, or into the first error found, and
 * supplies the --help and --version texts. Each argument starting with "--" may carry "=value".
 * Flags are set at once, and every other option takes its value inline or from the next argument
 * before one of the readers checks it. Every reader shares readNumber and returns an error text,
 * empty on success. After the loop, conflicting options, --from against the end, --select against
 * the frame range and the presence of an output are checked, unless --help or --version was given.
 */
#include "capture/CaptureOptions.h"

#include <cstddef>

#include "show/FrameClock.h"

#ifndef LUMIROLL_VERSION
#error "the build defines LUMIROLL_VERSION"
#endif

namespace lumiroll {
namespace {

// The two failures are kept apart so messages can say "not a whole number" or "out of range".
enum class Number { ok, notNumber, outOfRange };

// Digits with an optional leading minus, nothing else; out of range past +-2^31.
Number readNumber(const std::string& text, int64_t& value) {
    // An empty text or a lone "-" has no digits and is not a number.
    size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    if (i == text.size()) return Number::notNumber;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return Number::notNumber;
        magnitude = magnitude * 10 + (text[i] - '0');
        // Stopping once past 2^31 keeps long digit strings from overflowing int64. For
        // "9999999999" the tenth digit gives 9999999999 > 2147483648 and returns outOfRange. 2^31
        // itself still passes, and the callers' bounds decide.
        if (magnitude > (int64_t{1} << 31)) return Number::outOfRange;
    }
    // text cannot be empty here, since an empty text returned notNumber above.
    value = text[0] == '-' ? -magnitude : magnitude;
    return Number::ok;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Reads an integer option into [low, high]; returns the error text, empty when fine.
std::string readBounded(const std::string& option, const std::string& text, int64_t low,
                        int64_t high, const char* rangeText, int32_t& out) {
    int64_t value = 0;
    const Number read = readNumber(text, value);
    if (read == Number::notNumber) return option + ": " + quoted(text) + " is not a whole number";
    // Overflow and a value outside the bounds share one message, so --fps 0 and --fps 99999999999
    // both read "out of range (1 to 1000)".
    if (read == Number::outOfRange || value < low || value > high)
        return option + ": " + text + " is out of range (" + rangeText + ")";
    // Every caller's bounds fit int32_t, so the cast keeps the value.
    out = static_cast<int32_t>(value);
    return {};
}

// "WxH": a video size of at least the frame's, even (as 4:2:0 wants), at most 8K.
std::string readSize(const std::string& text, int32_t& width, int32_t& height) {
    // Only the first 'x' splits, so "1920x1080x2" leaves "1080x2" for readNumber, which rejects
    // it.
    const size_t x = text.find('x');
    int64_t w = 0, h = 0;
    // readNumber accepts a minus, so signs are refused by looking at the first character of each
    // side. text[x + 1] is read only after both sides have read as numbers, so that character
    // exists.
    if (x == std::string::npos || readNumber(text.substr(0, x), w) != Number::ok ||
        readNumber(text.substr(x + 1), h) != Number::ok || text[0] == '-' || text[x + 1] == '-')
        return "--size: " + quoted(text) + " is not a size like 1920x1080";
    if (w < 320 || h < 240 || w > 7680 || h > 4320)
        return "--size: " + text + " is out of range (320x240 to 7680x4320)";
    // 1921x1080 passes the range check but is refused here.
    if (w % 2 != 0 || h % 2 != 0) return "--size: " + text + " has an odd side (the video wants even ones)";
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return {};
}

// A time in milliseconds: 0 or more.
std::string readTime(const std::string& option, const std::string& text, int32_t& out) {
    int64_t ms = 0;
    // Checked first so that "-5" is called negative rather than out of range. A negative overflow
    // such as "-9999999999" is not ok, so it falls through to the out-of-range text.
    if (readNumber(text, ms) == Number::ok && ms < 0) return option + ": " + text + " is negative";
    return readBounded(option, text, 0, INT32_MAX, "0 to 2147483647 ms", out);
}

// Comma-separated frame numbers. An empty item, as in "3,,5" or after a trailing comma, is not a
// number, so the whole option fails.
std::string readSelect(const std::string& text, std::vector<int64_t>& out) {
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string item =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int64_t value = 0;
        const Number read = readNumber(item, value);
        if (read == Number::notNumber) return "--select: " + quoted(item) + " is not a frame number";
        // This only rejects negatives. The upper bound needs the frame count, which is known only
        // after all options are read.
        if (read == Number::outOfRange || value < 0)
            return "--select: " + item + " is not a frame number (0 or more)";
        out.push_back(value);
        if (comma == std::string::npos) return {};
        start = comma + 1;
    }
}

}  // namespace

ParsedOptions parseCaptureOptions(const std::vector<std::string>& arguments) {
    CaptureOptions options;
    ParsedOptions result;
    bool durationGiven = false, toGiven = false, scaleGiven = false, sizeGiven = false;
    // result.options stays unset on failure, which is how the caller tells an error from options.
    auto fail = [&](std::string error) {
        result.error = std::move(error);
        return result;
    };

    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        // Only long options split at '='. "-q=1" stays whole and is reported as an unknown option.
        if (name.rfind("--", 0) == 0) {
            const size_t equals = name.find('=');
            if (equals != std::string::npos) {
                inlineValue = name.substr(equals + 1);
                name.resize(equals);
            }
        }
        // Unlike --version and --quiet, --help ignores an inline value rather than refusing it.
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (name == "--version") {
            if (inlineValue) return fail(name + " takes no value");
            options.version = true;
            continue;
        }
        if (name == "--quiet" || name == "-q") {
            if (inlineValue) return fail(name + " takes no value");
            options.quiet = true;
            continue;
        }

        std::string* path = nullptr;
        if (name == "--frames") path = &options.framesDir;
        else if (name == "--hashes") path = &options.hashesFile;
        else if (name == "--audio") path = &options.audioFile;
        else if (name == "--video") path = &options.videoFile;
        else if (name == "--contact-sheet") path = &options.contactSheetFile;
        const bool numeric = name == "--fps" || name == "--duration" || name == "--scale" || name == "--from" ||
                             name == "--to";
        // Anything unmatched is refused: names starting with '-' as unknown options, the rest as
        // stray arguments.
        if (path == nullptr && !numeric && name != "--select" && name != "--size") {
            if (name.rfind("-", 0) == 0) return fail("unknown option " + name + " (see --help)");
            return fail("unexpected argument " + quoted(name) + " (see --help)");
        }

        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, so "--frames --quiet" names a
            // directory "--quiet".
            value = arguments[++i];
        } else {
            return fail(name + " needs a value");
        }
        // "--fps=" or an empty next argument is refused for every option that takes a value.
        if (value.empty()) return fail(name + " needs a value");

        std::string error;
        // Paths are stored unchecked here; the file system is checked later, before any work
        // starts.
        if (path != nullptr) {
            *path = value;
        } else if (name == "--fps") {
            error = readBounded(name, value, 1, 1000, "1 to 1000", options.fps);
        } else if (name == "--duration" || name == "--to") {
            (name == "--to" ? toGiven : durationGiven) = true;
            // Both spellings write durationMs, so a repeat overwrites it. The flags only record
            // which one appeared, for the conflict check and the messages.
            error = readTime(name, value, options.durationMs);
        } else if (name == "--from") {
            error = readTime(name, value, options.fromMs);
        } else if (name == "--scale") {
            scaleGiven = true;
            // Repeating an option overwrites its value; scaleGiven and sizeGiven only record that
            // each was seen.
            error = readBounded(name, value, 1, 16, "1 to 16", options.scale);
        } else if (name == "--size") {
            sizeGiven = true;
            error = readSize(value, options.videoWidth, options.videoHeight);
        } else {
            // Each --select replaces the list rather than adding to it.
            options.select.clear();
            error = readSelect(value, options.select);
        }
        if (!error.empty()) return fail(error);
    }

    // Help and version skip every cross-check, so "--help --to 5 --duration 6" still prints the
    // help.
    if (options.help || options.version) {
        result.options = options;
        return result;
    }
    if (toGiven && durationGiven) return fail("--to and --duration both say where to stop: give one of them");
    if (sizeGiven && scaleGiven) return fail("--size and --scale both set the video's size: give one of them");
    const char* end = toGiven ? "--to" : "--duration";
    // fromMs equal to durationMs passes here, and the frame check below decides whether anything
    // remains.
    if (options.fromMs > options.durationMs) {
        return fail("--from " + std::to_string(options.fromMs) + " is after " + end + " " +
                    std::to_string(options.durationMs));
    }
    const int64_t first = firstFrameAtOrAfter(options.fromMs, options.fps);
    const int64_t count = frameCount(options.durationMs, options.fps);
    // Both times can lie between two frame times. At 1 fps with --from 500 and --duration 600, the
    // first frame at or after 500 ms is k = 1 (1000 ms), but only k = 0 lies within 600 ms, so
    // nothing is left.
    if (first >= count) {
        return fail("--from " + std::to_string(options.fromMs) + ": no frame lies between it and " + end + " " +
                    std::to_string(options.durationMs) + " at " + std::to_string(options.fps) + " fps");
    }
    if (!options.select.empty()) {
        if (options.framesDir.empty()) return fail("--select needs --frames DIR to write to");
        for (const int64_t k : options.select) {
            // The last frame is count - 1, which the message reports, naming --to's end or the
            // duration by the spelling used.
            if (k >= count) {
                return fail("--select: frame " + std::to_string(k) + " is beyond the " + (toGiven ? "end" : "duration") +
                            " (the last frame is " + std::to_string(count - 1) + ")");
            }
            if (k < first) {
                return fail("--select: frame " + std::to_string(k) + " is before --from (the first frame is " +
                            std::to_string(first) + ")");
            }
        }
    }
    // With every output empty the run would render for nothing, so it is refused here.
    if (options.framesDir.empty() && options.hashesFile.empty() && options.audioFile.empty() &&
        options.videoFile.empty() && options.contactSheetFile.empty()) {
        return fail("nothing to do: give --frames, --hashes, --audio, --video or --contact-sheet (see --help)");
    }
    result.options = options;
    return result;
}

std::string captureUsage() {
    return R"(Usage: lumiroll-capture [options]
Renders the Lumiroll show on a virtual clock: frame k shows millisecond (k x 1000) / fps,
from k = 0 while that is within the duration. The same options always give the same bytes.

  --fps N               frames per second of show time, 1 to 1000 (default 60)
  --duration MS         milliseconds of the show to render (default 100000)
  --from MS             begin at this millisecond: frames with t_k from MS on, numbered as
                        in a full run, the show as a 60 fps run has it there (default 0)
  --to MS               end at this millisecond, t_k up to MS (as --duration does)
  --frames DIR          write every frame as DIR/frame_NNNNNN.png (320 x 240 RGB)
  --select K1,K2,...    with --frames: write only these frames (all are still rendered)
  --hashes FILE         one line per frame, "k t_k crc32" (zlib CRC-32 of the frame's
                        XRGB8888 pixels as little-endian bytes); "-" for standard output
  --audio FILE.wav      the music, 44100 Hz 16-bit stereo, from --from to the end
  --video FILE          frames and music encoded by ffmpeg (for example show.mp4)
  --scale K             with --video: enlarge frames K times, nearest neighbour, 1 to 16
                        (default 3)
  --size WxH            with --video: a video of this size (e.g. 1920x1080), the frames
                        enlarged by the largest whole factor that fits, centred on black
  --contact-sheet FILE.png
                        one picture of the show's scenes, each labelled with its name and time
  -q, --quiet           no progress on standard error
  -h, --help            this text
  --version             print the version and exit

Every file is written under a temporary name beside it (.NAME.XXXXXX.EXT) and renamed when
complete, so a file under its own name is always whole; standard output, devices and FIFOs are
written directly. Ctrl+C, SIGTERM or SIGHUP stop the capture: unfinished files are removed
(finished frames stay), ffmpeg is stopped, and the tool ends by that signal, so the shell sees
128 + its number (130 for Ctrl+C); a second signal ends it at once.

Exit status: 0 when done, 1 when writing or ffmpeg failed (one line says why: the file and
the error, or ffmpeg's exit status or signal and its last lines; no output is left half
written), 2 for bad options (nothing is written).
)";
}

// The #error above stops any build without LUMIROLL_VERSION, so a version string is always
// present.
std::string captureVersion() { return std::string("lumiroll-capture ") + LUMIROLL_VERSION; }

}  // namespace lumiroll
