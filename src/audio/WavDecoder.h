#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace lumiroll {

// Decodes a RIFF WAVE file of PCM samples (8-bit unsigned or 16-bit signed, mono or stereo, any
// rate) into interleaved 16-bit stereo at `rate` Hz, resampled linearly. Empty for anything else
// (compressed formats, more channels, a damaged file); never reads outside `bytes`.
std::vector<int16_t> decodeWav(std::span<const uint8_t> bytes, int32_t rate);

}  // namespace lumiroll
