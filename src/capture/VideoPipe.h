#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lumiroll {

// The full path of an executable `name` found on PATH, or empty.
std::string findOnPath(const std::string& name);

// The one line that tells how to get ffmpeg.
std::string ffmpegMissingMessage();

// ffmpeg run as a child process that reads raw RGB frames from a pipe and the music from a
// WAV file, and encodes both into the video file (the format follows its name).
class VideoPipe {
public:
    VideoPipe() = default;
    ~VideoPipe();
    VideoPipe(const VideoPipe&) = delete;
    VideoPipe& operator=(const VideoPipe&) = delete;

    // Starts `ffmpeg` for width x height frames (after scaling) at fps; false with `error`.
    bool open(const std::string& ffmpeg, const std::string& videoFile, const std::string& audioFile,
              int32_t width, int32_t height, int32_t scale, int32_t fps, std::string& error);
    // Scales one 320 x 240-style XRGB8888 frame by the factor and sends it as RGB24.
    bool write(const uint32_t* pixels, std::string& error);
    // Ends the input and waits for ffmpeg; false when it failed.
    bool close(std::string& error);

private:
    pid_t child = -1;
    int input = -1;
    int32_t width = 0, height = 0, scale = 1;
    std::vector<uint8_t> scaled;
};

}  // namespace lumiroll
