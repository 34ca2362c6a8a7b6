#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lumiroll {

// Writes interleaved 16-bit stereo samples as a canonical PCM WAV file (44-byte header);
// false (and a message in `error`) when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int32_t rate,
              std::string& error);

}  // namespace lumiroll
