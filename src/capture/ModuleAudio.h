#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lumiroll {

constexpr int32_t captureSampleRate = 44100;

// Sample frames for `durationMs` of show time at `rate`: durationMs x rate / 1000, truncated.
constexpr int64_t sampleFrames(int32_t durationMs, int32_t rate) {
    return int64_t{durationMs} * rate / 1000;
}

// Renders a tracker module from its start as the program plays it (libopenmpt, no dither,
// silence after its end) into `frames` interleaved 16-bit stereo sample frames at `rate`.
// False (and a message in `error`) when the bytes are not a module.
bool renderModule(std::span<const uint8_t> module, int32_t rate, int64_t frames,
                  std::vector<int16_t>& samples, std::string& error);

}  // namespace lumiroll
