#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lumiroll {

// Sample frames for `durationMs` of show time at `rate`: durationMs x rate / 1000, truncated.
constexpr int64_t sampleFrames(int32_t durationMs, int32_t rate) {
    return int64_t{durationMs} * rate / 1000;
}

// Interleaved 16-bit stereo frames at `rate` Hz.
struct MusicSamples {
    int32_t rate = 0;
    std::vector<int16_t> samples;
};

// The show's music from show time fromMs to toMs, as the program plays it from show time 0:
// the show's music player with its calls in the show's order, on the mixing audio library the
// program uses, pulled from an offline device instead of a sound card. The samples are those
// of a render from 0, from sampleFrames(fromMs) to sampleFrames(toMs). False (and a message in
// `error`) when the module is missing or cannot be read.
bool captureMusic(int32_t fromMs, int32_t toMs, MusicSamples& music, std::string& error);

}  // namespace lumiroll
