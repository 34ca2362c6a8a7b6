#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lumiroll::music {

// A module played through libopenmpt as the show plays it: 44100 Hz, 16-bit stereo, no
// dithering, once to its end.
struct Rendering {
    std::vector<int16_t> frames;  // interleaved left, right
    std::string log;              // whatever libopenmpt had to say, one message a line
    bool loaded = false;
};

Rendering render(const std::vector<uint8_t>& moduleBytes);

// When each entry of the order list starts, in seconds; empty when the module does not load.
std::vector<double> orderStarts(const std::vector<uint8_t>& moduleBytes);

// A 16-bit stereo WAV file; false when it could not be written.
bool writeWav(const std::string& path, const std::vector<int16_t>& frames, int rate);

}  // namespace lumiroll::music
