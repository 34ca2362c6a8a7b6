#pragma once
#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "capture/OutputFile.h"

namespace lumiroll {

// The full path of an executable `name` found on PATH, or empty.
std::string findOnPath(const std::string& name);

// The one line that tells how to get ffmpeg.
std::string ffmpegMissingMessage();

// Where the frames go in the video: `scale` times enlarged, at (left, top) of a width x height
// picture that is black around them.
struct VideoLayout {
    int32_t width, height, scale, left, top;
};
// The frames at `scale`, filling the video; or, with a size (sizeWidth > 0), the largest whole
// multiple of the frame that fits into it, centred.
VideoLayout videoLayout(int32_t frameWidth, int32_t frameHeight, int32_t scale, int32_t sizeWidth,
                        int32_t sizeHeight);

// ffmpeg run as a child process that reads raw RGB frames from a pipe and the music from a
// WAV file, and encodes both into the video file (the format follows its name). The video is
// written under a temporary name and renamed only when ffmpeg ends well; ffmpeg's own error
// output is kept, its last lines told when it fails.
class VideoPipe {
public:
    VideoPipe() = default;
    ~VideoPipe();
    VideoPipe(const VideoPipe&) = delete;
    VideoPipe& operator=(const VideoPipe&) = delete;

    // Starts `ffmpeg` for width x height frames laid out in the video as `layout` says, at fps;
    // false with `error`.
    bool open(const std::string& ffmpeg, const std::string& videoFile, const std::string& audioFile,
              int32_t width, int32_t height, const VideoLayout& layout, int32_t fps, std::string& error);
    // Scales one XRGB8888 frame by the factor, places it and sends the picture as RGB24; false
    // when ffmpeg takes no more or a stop signal came.
    bool write(const uint32_t* pixels, std::string& error);
    // Ends the input and waits for ffmpeg; when it ended well and `keep` is set, the video gets
    // its name. False with `error` naming ffmpeg's exit status or signal and its last lines.
    bool close(std::string& error, bool keep = true);
    // Stops ffmpeg at once and removes what it wrote (a stop signal, a failure elsewhere).
    void abandon();
    // What ffmpeg said on its error output, the last lines of it.
    const std::deque<std::string>& said() const { return lines; }

private:
    void readErrors(bool untilEnd);
    void keepLines(bool all);

    pid_t child = -1;
    int input = -1;
    int errors = -1;  // ffmpeg's standard error
    std::string partial;
    std::deque<std::string> lines;
    OutputFile output;
    int32_t width = 0, height = 0;
    VideoLayout layout{};
    std::vector<uint8_t> picture;  // the whole video picture; what lies around the frame stays black
};

}  // namespace lumiroll
