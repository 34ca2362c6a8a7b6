/*
 * Runs ffmpeg as a child process and streams raw RGB frames into it. open builds the command line,
 * then forks and execs ffmpeg with one pipe on its standard input and another on its standard
 * error. write scales each frame into the layout and pushes it without blocking, draining ffmpeg's
 * messages while it waits. close waits for the child, then commits or discards the output file.
 * Only the last few message lines are kept, for the error text. write needs a successful open
 * first, close or abandon ends the pipe, and the destructor abandons.
 */
#include "capture/VideoPipe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "capture/StopSignal.h"

namespace lumiroll {
namespace {

// How many of ffmpeg's last lines a failure tells.
constexpr size_t linesKept = 3;

// `status` is as waitpid gives it: a killed child is reported with its signal's number and name,
// and otherwise the exit code is given.
std::string endOf(int status) {
    if (WIFSIGNALED(status)) {
        const int s = WTERMSIG(status);
        return "ffmpeg was killed by signal " + std::to_string(s) + " (" + strsignal(s) + ")";
    }
    return "ffmpeg failed with exit status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    const std::string dirs = path;
    size_t start = 0;
    // An empty PATH entry, from a leading, trailing or doubled colon, stands for the current
    // directory. The <= lets a trailing colon give that last empty entry. The first regular,
    // executable file found wins.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        const std::string candidate = dir + "/" + name;
        struct stat info {};
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return {};
}

std::string ffmpegMissingMessage() {
    return "--video needs ffmpeg, which is not installed: install it with \"sudo apt-get install ffmpeg\"";
}

VideoLayout videoLayout(int32_t frameWidth, int32_t frameHeight, int32_t scale, int32_t sizeWidth,
                        int32_t sizeHeight) {
    // With no target size, the frame is only scaled up, with no border: 320 x 240 at scale 3 gives
    // 960 x 720.
    if (sizeWidth <= 0 || sizeHeight <= 0) return {frameWidth * scale, frameHeight * scale, scale, 0, 0};
    // With a target size, the frame takes the largest whole scale that fits both ways, at least 1,
    // and is centred. For 1920 x 1080 and a 320 x 240 frame, that is min(6, 4) = 4: a 1280 x 960
    // picture at left 320, top 60.
    const int32_t fit = std::max(1, std::min(sizeWidth / frameWidth, sizeHeight / frameHeight));
    return {sizeWidth, sizeHeight, fit, (sizeWidth - frameWidth * fit) / 2, (sizeHeight - frameHeight * fit) / 2};
}

VideoPipe::~VideoPipe() { abandon(); }

bool VideoPipe::open(const std::string& ffmpeg, const std::string& videoFile, const std::string& audioFile,
                     int32_t frameWidth, int32_t frameHeight, const VideoLayout& videoLayout, int32_t fps,
                     std::string& error) {
    width = frameWidth;
    height = frameHeight;
    layout = videoLayout;
    // The picture is zeroed once here, and write touches only the scaled area, so the borders stay
    // black.
    picture.assign(static_cast<size_t>(layout.width) * layout.height * 3, 0);
    // No stream is opened: ffmpeg itself writes to writtenPath(), and -y lets it overwrite the
    // empty temporary.
    if (!output.open(videoFile, error, false)) return false;
    const std::string size = std::to_string(layout.width) + "x" + std::to_string(layout.height);
    const std::string rate = std::to_string(fps);
    // Input 0 is raw rgb24 on standard input at the layout's size and the frame rate, and input 1
    // is the audio file. The video is taken from the first input and the audio from the second.
    std::vector<std::string> arguments = {
        ffmpeg, "-hide_banner", "-loglevel", "error", "-y",
        "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", size, "-framerate", rate, "-i", "pipe:0",
        "-i", audioFile,
        "-map", "0:v", "-map", "1:a",
        // 4:2:0 is what every player takes.
        "-pix_fmt", "yuv420p"};
    // The usual containers get H.264 at a quality that keeps the pixels sharp, encoded fast,
    // and AAC; any other name is left to ffmpeg's choice for its format.
    const size_t dot = videoFile.rfind('.');
    // The extension is the text after the last dot and is compared case-sensitively, so "MP4" gets
    // ffmpeg's own choices.
    const std::string extension = dot == std::string::npos ? "" : videoFile.substr(dot + 1);
    if (extension == "mp4" || extension == "m4v" || extension == "mov" || extension == "mkv") {
        for (const char* a : {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-c:a", "aac", "-b:a", "192k"})
            arguments.push_back(a);
        // +faststart is a flag of the MP4 and QuickTime muxers, so Matroska does not get it.
        if (extension != "mkv") {
            arguments.push_back("-movflags");
            arguments.push_back("+faststart");
        }
    }
    arguments.push_back(output.writtenPath());

    int frames[2], messages[2];
    // O_CLOEXEC closes the child's copies of the pipe ends at exec, except those dup2 puts on its
    // standard input and error. Otherwise the child would hold the frame pipe's write end itself
    // and never see the end of its input.
    if (pipe2(frames, O_CLOEXEC) != 0) {
        error = std::string("cannot start ffmpeg: ") + std::strerror(errno);
        output.discard();
        return false;
    }
    if (pipe2(messages, O_CLOEXEC) != 0) {
        error = std::string("cannot start ffmpeg: ") + std::strerror(errno);
        ::close(frames[0]);
        ::close(frames[1]);
        output.discard();
        return false;
    }
    child = fork();
    if (child < 0) {
        error = std::string("cannot start ffmpeg: ") + std::strerror(errno);
        for (const int fd : {frames[0], frames[1], messages[0], messages[1]}) ::close(fd);
        output.discard();
        return false;
    }
    if (child == 0) {
        dup2(frames[0], STDIN_FILENO);
        dup2(messages[1], STDERR_FILENO);
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
        // execv needs a path, such as the one findOnPath returns. If exec fails, the child exits
        // with 127, which close reports as ffmpeg not starting.
        signal(SIGPIPE, SIG_DFL);  // an ignored signal stays ignored across exec
        std::vector<char*> argv;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ::close(frames[0]);
    ::close(messages[1]);
    // The parent keeps the write end of the frame pipe and the read end of the message pipe.
    input = frames[1];
    errors = messages[0];
    // Frames and messages are served together, so that neither side waits on a full pipe.
    fcntl(input, F_SETFL, fcntl(input, F_GETFL) | O_NONBLOCK);
    fcntl(errors, F_SETFL, fcntl(errors, F_GETFL) | O_NONBLOCK);
    // A failed ffmpeg closes its end; writes then fail with EPIPE instead of killing us.
    signal(SIGPIPE, SIG_IGN);
    return true;
}

void VideoPipe::keepLines(bool all) {
    size_t start = 0;
    // The text is split at newlines. A trailing carriage return and empty lines are dropped, and
    // an unfinished last line stays in `partial`.
    for (size_t end; (end = partial.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = partial.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
    }
    partial.erase(0, start);
    // At the end of the output, an unfinished last line counts as a line too.
    if (all && !partial.empty()) {
        lines.push_back(partial);
        partial.clear();
    }
    // A line without an end is cut short rather than kept growing.
    if (partial.size() > 4096) partial.resize(4096);
    while (lines.size() > linesKept) lines.pop_front();
}

// Takes what ffmpeg has written to its error output; with `untilEnd`, waits until it closes it.
void VideoPipe::readErrors(bool untilEnd) {
    char buffer[4096];
    while (errors >= 0) {
        const ssize_t n = ::read(errors, buffer, sizeof buffer);
        if (n > 0) {
            partial.append(buffer, static_cast<size_t>(n));
            keepLines(false);
            continue;
        }
        // Waiting for the end: poll blocks until there is more to read or a signal arrives. A stop
        // request kills the child, whose message pipe then closes and ends the loop.
        if (n < 0 && (errno == EAGAIN || errno == EINTR) && untilEnd) {
            pollfd wait{errors, POLLIN, 0};
            if (poll(&wait, 1, -1) >= 0 || errno == EINTR) {
                if (stopSignal() != 0 && child > 0) kill(child, SIGKILL);
                continue;
            }
        }
        // Not waiting: whatever is there now has been taken.
        if (n < 0 && (errno == EAGAIN || errno == EINTR) && !untilEnd) return;
        ::close(errors);  // the end, or an error that leaves nothing more to read
        errors = -1;
        keepLines(true);
    }
}

bool VideoPipe::write(const uint32_t* pixels, std::string& error) {
    const int32_t scale = layout.scale;
    const size_t outWidth = static_cast<size_t>(layout.width);
    for (int32_t y = 0; y < height; ++y) {
        // Source row y goes to output row y x scale + top, starting at column left. With scale 4
        // and top 60, row 1 lands on output row 64.
        uint8_t* row = picture.data() + (static_cast<size_t>(y) * scale + layout.top) * outWidth * 3 + layout.left * 3;
        uint8_t* out = row;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            // Each source pixel is written `scale` times across, as R, G, B bytes.
            for (int32_t i = 0; i < scale; ++i) {
                *out++ = static_cast<uint8_t>(p >> 16);
                *out++ = static_cast<uint8_t>(p >> 8);
                *out++ = static_cast<uint8_t>(p);
            }
        }
        // The finished output row is copied into the scale - 1 rows under it.
        for (int32_t i = 1; i < scale; ++i) std::memcpy(row + i * outWidth * 3, row, static_cast<size_t>(width) * scale * 3);
    }
    const uint8_t* data = picture.data();
    size_t left = picture.size();
    while (left > 0) {
        // The stop request is checked on every round, so a capture waiting on a slow ffmpeg still
        // stops.
        if (stopSignal() != 0) {
            error = "stopped";
            return false;
        }
        // On a non-blocking pipe a write may take only part of the data; the loop carries on from
        // there.
        const ssize_t n = ::write(input, data, left);
        if (n > 0) {
            data += n;
            left -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EAGAIN) {
            // This waits for room in the frame pipe or for messages. Reading the messages keeps
            // ffmpeg from blocking on a full message pipe while we wait for it to take frames.
            // Once the message pipe has closed, only the frame pipe is watched.
            pollfd wait[2] = {{input, POLLOUT, 0}, {errors, POLLIN, 0}};
            if (poll(wait, errors >= 0 ? 2 : 1, -1) < 0 && errno != EINTR) {
                error = std::string("ffmpeg: ") + std::strerror(errno);
                return false;
            }
            readErrors(false);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Any other failure, such as EPIPE after ffmpeg has exited, ends the capture.
        error = "ffmpeg stopped taking frames";
        return false;
    }
    readErrors(false);
    return true;
}

bool VideoPipe::close(std::string& error, bool keep) {
    // Closing the frame pipe gives ffmpeg the end of its input. Its messages are then read to
    // their end before the child is reaped.
    if (input >= 0) {
        ::close(input);
        input = -1;
    }
    // No child means ffmpeg was never started or has already been reaped.
    if (child <= 0) return true;
    readErrors(true);
    int status = 0;
    // The wait is retried after signals. A stop request kills the child, and the loop goes on
    // until the child is reaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        if (stopSignal() != 0) kill(child, SIGKILL);
    }
    child = -1;
    // Only exit status 0 counts as success. With `keep` the temporary is renamed into place;
    // without it the result is removed.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        if (keep) return output.commit(error);
        output.discard();
        return true;
    }
    output.discard();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        error = "ffmpeg could not be started";
        return false;
    }
    // For example: "ffmpeg failed with exit status 1, no video written; ffmpeg said: first |
    // second".
    error = endOf(status) + ", no video written";
    if (!lines.empty()) {
        error += "; ffmpeg said: ";
        for (size_t i = 0; i < lines.size(); ++i) error += (i > 0 ? " | " : "") + lines[i];
    }
    return false;
}

void VideoPipe::abandon() {
    // The child is killed, then reaped through close without keeping its output. Any error from
    // that is ignored.
    if (child > 0) {
        kill(child, SIGKILL);
        std::string ignored;
        close(ignored, false);
    }
    // Covers a message pipe that close did not read to its end.
    if (errors >= 0) {
        ::close(errors);
        errors = -1;
    }
    output.discard();
}

}  // namespace lumiroll
