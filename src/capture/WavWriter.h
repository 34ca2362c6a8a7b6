#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace lumiroll {

// Writes interleaved 16-bit stereo samples as a canonical PCM WAV file (44-byte header), all or
// nothing (see OutputFile); false (and a message in `error`) when it cannot be written.
bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int32_t rate,
              std::string& error);
// The same into an open stream, called `name` in messages; the caller flushes and closes it.
bool writeWav(FILE* file, const std::string& name, const std::vector<int16_t>& samples, int32_t rate,
              std::string& error);

}  // namespace lumiroll
