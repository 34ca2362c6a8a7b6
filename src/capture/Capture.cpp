/*
 * Runs the capture tool. runCapture parses the options and answers --help or --version.
 * problemBeforeWork then checks for ffmpeg, the contact sheet's range and every output place, so a
 * refusal (status 2) writes nothing. capture renders the music first, because ffmpeg reads it as a
 * WAV file: either the audio output's written path or a temporary file that TemporaryFile removes.
 * Each frame is rendered once and fed to the hashes, the PNG frames, the video pipe and the
 * contact sheet; the hashes and audio outputs are committed only after the loop. The stop signal
 * is polled between steps and re-raised through endBySignal once capture returns.
 */
#include "capture/Capture.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "capture/CaptureMusic.h"
#include "capture/CaptureOptions.h"
#include "capture/CaptureShow.h"
#include "capture/ContactSheet.h"
#include "show/FrameClock.h"
#include "capture/FrameHash.h"
#include "capture/OutputFile.h"
#include "capture/OutputPlaces.h"
#include "capture/PngFile.h"
#include "capture/Progress.h"
#include "capture/StopSignal.h"
#include "capture/VideoPipe.h"
#include "capture/WavWriter.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "show/ShowSurfaces.h"

namespace lumiroll {
namespace {

// Status 2 marks a refusal before any work; failed returns 1 instead.
int refuse(const std::string& message) {
    std::fprintf(stderr, "lumiroll-capture: %s\n", message.c_str());
    return 2;
}
// A fault while writing. Under a stop signal the failure is its doing, and the signal is the
// whole story.
int failed(const std::string& message) {
    if (stopSignal() == 0) std::fprintf(stderr, "lumiroll-capture: %s\n", message.c_str());
    return 1;
}

// Every reason not to start, found before anything is written.
std::string problemBeforeWork(const CaptureOptions& o, std::string& ffmpeg) {
    // ffmpeg is looked up only when a video is asked for, and its path goes back through the
    // out-parameter for capture to start.
    if (!o.videoFile.empty()) {
        ffmpeg = findOnPath("ffmpeg");
        if (ffmpeg.empty()) return ffmpegMissingMessage();
    }
    // A sheet with no stage in range is refused now rather than after every frame has been
    // rendered.
    if (!o.contactSheetFile.empty() && ContactSheet(o.fromMs, o.durationMs, o.fps).stageCount() == 0) {
        return "--contact-sheet: no stage of the show lies within the frames captured (the first begins at " +
               std::to_string(contactSheetStages().front().fromMs) + " ms)";
    }
    const std::pair<const char*, const std::string*> files[] = {
        {"--hashes", &o.hashesFile}, {"--audio", &o.audioFile}, {"--video", &o.videoFile},
        {"--contact-sheet", &o.contactSheetFile}};
    for (const auto& [option, file] : files) {
        // Empty means the output is not wanted. "-" means standard output only for --hashes, so
        // for any other option a file named "-" is still checked.
        if (file->empty() || (*file == "-" && std::string(option) == "--hashes")) continue;
        const std::string problem = fileProblem(*file);
        if (!problem.empty()) return std::string(option) + ": " + problem;
    }
    if (!o.framesDir.empty()) {
        const std::string problem = directoryProblem(o.framesDir);
        if (!problem.empty()) return "--frames: " + problem;
    }
    return {};
}

// Removes the temporary WAV the video is made from, however the run ends.
struct TemporaryFile {
    std::string path;
    // temporaryWav lives in capture's scope, so this runs on every return, including failures and
    // stop signals; an empty path means no temporary was made.
    ~TemporaryFile() {
        if (!path.empty()) unlink(path.c_str());
    }
};

std::string framePath(const std::string& dir, int64_t k) {
    char name[40];
    // Six zero-padded digits, so frame 42 becomes /frame_000042.png. Larger numbers just grow
    // wider, and 40 bytes holds the prefix, any long long and ".png".
    std::snprintf(name, sizeof name, "/frame_%06lld.png", static_cast<long long>(k));
    return dir + name;
}

// Renders and writes; every output is complete or absent when it returns, whatever happened.
int capture(const CaptureOptions& o, const std::string& ffmpeg) {
    std::string error;
    // PNG frames are written straight into this directory as they are rendered, so it must exist
    // before the loop.
    if (!o.framesDir.empty() && !makeDirectories(o.framesDir, error)) return failed("--frames: " + error);

    // The music first: the video needs it as a file before ffmpeg starts. Outputs get their
    // names at the end, once everything is written.
    OutputFile audio;
    TemporaryFile temporaryWav;
    std::string wavFile;
    if (!o.audioFile.empty() || !o.videoFile.empty()) {
        MusicSamples music;
        if (!captureMusic(o.fromMs, o.durationMs, music, error)) return failed(error);
        // A stop during the music render ends the run before any output file is opened.
        if (stopSignal() != 0) return 1;
        if (!o.audioFile.empty()) {
            if (!audio.open(o.audioFile, error) ||
                !writeWav(audio.stream(), o.audioFile, music.samples, music.rate, error) || !audio.close(error))
                return failed(error);
            // ffmpeg reads the temporary; a device or a FIFO cannot be read back.
            if (!audio.direct()) wavFile = audio.writtenPath();
        }
        // Without a readable audio output, the music goes to a temporary WAV under TMPDIR, or
        // under /tmp when TMPDIR is unset or empty.
        if (!o.videoFile.empty() && wavFile.empty()) {
            const char* tmp = std::getenv("TMPDIR");
            std::string pattern = std::string(tmp != nullptr && *tmp ? tmp : "/tmp");
            pattern += "/lumiroll-capture-XXXXXX.wav";
            // mkstemps keeps the last 4 characters (".wav") as a suffix and replaces the six X's,
            // creating the file.
            const int fd = mkstemps(pattern.data(), 4);
            if (fd < 0) {
                return failed(std::string("cannot make a temporary file for the music: ") + std::strerror(errno));
            }
            // The path is recorded before anything else can fail, so the destructor unlinks the
            // file even if fdopen or the write fails.
            temporaryWav.path = wavFile = pattern;
            FILE* file = fdopen(fd, "wb");
            if (file == nullptr) {
                // fdopen failed, so the descriptor is still this code's to close.
                close(fd);
                return failed(std::string("cannot write the music for the video: ") + std::strerror(errno));
            }
            const bool written = writeWav(file, pattern, music.samples, music.rate, error);
            // fclose runs whatever the write did. When only the close failed, errno gives the
            // message; otherwise writeWav's error does.
            const bool closed = std::fclose(file) == 0;
            if (!written || !closed) return failed(written ? pattern + ": " + std::strerror(errno) : error);
        }
    }

    OutputFile hashes;
    // Opened before the loop so each frame's line is appended as it is rendered; it is renamed
    // only by commit at the end.
    if (!o.hashesFile.empty() && !hashes.open(o.hashesFile, error)) return failed(error);

    VideoPipe video;
    // Computed even when no video is wanted; only video.open uses it.
    const VideoLayout layout = videoLayout(frameWidth, frameHeight, o.scale, o.videoWidth, o.videoHeight);
    if (!o.videoFile.empty() && !video.open(ffmpeg, o.videoFile, wavFile, frameWidth, frameHeight, layout, o.fps, error)) {
        return failed(error);
    }

    std::unique_ptr<ContactSheet> sheet;
    if (!o.contactSheetFile.empty()) sheet = std::make_unique<ContactSheet>(o.fromMs, o.durationMs, o.fps);

    // A sorted copy lets wanted use a binary search; an empty selection means every frame.
    std::vector<int64_t> selected = o.select;
    std::sort(selected.begin(), selected.end());
    auto wanted = [&](int64_t k) {
        return selected.empty() || std::binary_search(selected.begin(), selected.end(), k);
    };

    // Frames keep their numbers in a full run; the show starts as it stands at the first one.
    const int64_t first = firstFrameAtOrAfter(o.fromMs, o.fps);
    // frames is one past the last frame number, so the loop covers first to frames - 1 and
    // Progress counts frames - first of them.
    const int64_t frames = frameCount(o.durationMs, o.fps);
    Progress progress(o.quiet, frames - first);
    CaptureShow show;
    if (o.fromMs > 0) show.skipTo(o.fromMs);
    for (int64_t k = first; k < frames; ++k) {
        // Polled once per frame, so a signal stops the run between frames and leaves the hashes
        // and audio uncommitted.
        if (stopSignal() != 0) return 1;
        const int64_t ms = frameTimeMs(k, o.fps);
        // Only the render is timed, in this thread's CPU seconds, and writing the outputs is left
        // out of that time.
        const double before = threadCpuSeconds();
        show.renderAt(static_cast<int32_t>(ms));
        const double seconds = threadCpuSeconds() - before;

        const uint32_t* frame = show.frame();
        if (hashes.stream() != nullptr) {
            const std::string line = hashLine(k, ms, pixelsCrc32(frame, framePixels));
            // A negative result from fprintf is a write error, and errno names it.
            if (std::fprintf(hashes.stream(), "%s\n", line.c_str()) < 0)
                return failed((o.hashesFile == "-" ? "standard output" : o.hashesFile) + ": " + std::strerror(errno));
        }
        if (!o.framesDir.empty() && wanted(k) &&
            !writePng(framePath(o.framesDir, k), frameWidth, frameHeight, frame, error)) {
            return failed(error);
        }
        if (!o.videoFile.empty() && !video.write(frame, error)) {
            // Most likely ffmpeg ended; what it ended with tells more than the pipe.
            if (stopSignal() == 0) video.close(error, false);
            return failed(error);
        }
        // Every frame goes to the sheet with its number and time, whether it is selected or not.
        if (sheet != nullptr) sheet->add(k, ms, frame);
        progress.frameDone(k, ms, seconds);
    }

    // Both writers are closed before anything is committed, so a failure to finish either one
    // leaves every output unnamed.
    if (!o.hashesFile.empty() && !hashes.close(error)) return failed(error);
    if (!o.videoFile.empty() && !video.close(error)) return failed(error);
    // A signal that arrives during closing still stops the commits below.
    if (stopSignal() != 0) return 1;
    // ffmpeg's complaints about a video it still made.
    if (!o.quiet)
        for (const std::string& line : video.said()) std::fprintf(stderr, "ffmpeg: %s\n", line.c_str());
    if (!o.hashesFile.empty() && !hashes.commit(error)) return failed(error);
    if (!o.audioFile.empty() && !audio.commit(error)) return failed(error);
    if (sheet != nullptr) {
        const Image& image = sheet->image();
        // The contact sheet is encoded only now, after all frames have been added.
        if (!writePng(o.contactSheetFile, image.width, image.height, image.pixels.data(), error))
            return failed(error);
    }
    progress.finish();
    if (!o.quiet) {
        if (!o.videoFile.empty()) std::fprintf(stderr, "video: %s\n", o.videoFile.c_str());
        if (!o.contactSheetFile.empty()) std::fprintf(stderr, "contact sheet: %s\n", o.contactSheetFile.c_str());
    }
    return 0;
}

}  // namespace

int runCapture(const std::vector<std::string>& arguments) {
    const ParsedOptions parsed = parseCaptureOptions(arguments);
    if (!parsed.options) return refuse(parsed.error);
    const CaptureOptions& o = *parsed.options;
    // Help is checked before version, and both return before any file check or signal handling.
    if (o.help) {
        std::fputs(captureUsage().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("%s\n", captureVersion().c_str());
        return 0;
    }
    std::string ffmpeg;
    if (const std::string problem = problemBeforeWork(o, ffmpeg); !problem.empty()) return refuse(problem);

    // Signals are caught only from here, once every check has passed.
    catchStopSignals();
    const int status = capture(o, ffmpeg);
    // Everything unfinished is gone by now; the caller learns of the signal as from any program.
    if (const int signal = stopSignal(); signal != 0) endBySignal(signal);
    return status;
}

}  // namespace lumiroll
