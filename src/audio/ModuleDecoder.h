#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct openmpt_module;

namespace lumiroll {

// One tracker module as the show plays it, in interleaved 16-bit stereo: libopenmpt renders it
// undithered, so it comes out the same every time, and falls silent at its end instead of
// looping. libopenmpt's output depends a little on how it is cut into reads (around tempo
// changes), so it is always read in blocks of blockFrames: the same samples come out however
// a device portions its requests, and the capture tool writes exactly what a device plays.
class ModuleDecoder {
public:
    static constexpr size_t blockFrames = 4096;

    // The module in a module file's bytes (copied; they may go afterwards), rendered at `rate`
    // Hz; null when the bytes are empty or not a module libopenmpt can read.
    static std::unique_ptr<ModuleDecoder> load(std::span<const uint8_t> bytes, int32_t rate);
    ~ModuleDecoder();
    ModuleDecoder(const ModuleDecoder&) = delete;
    ModuleDecoder& operator=(const ModuleDecoder&) = delete;

    // Back to the module's first row.
    void rewind();
    // On to sample frame `frame` from the start: libopenmpt can only seek to the start of a
    // row, so it goes to the row playing at that frame and decodes (in blocks, as always) and
    // drops the frames up to it. The notes sounding then are picked up where they would be; what
    // follows sounds as a play from the start would, to within the odd effect's state.
    void seek(int64_t frame);
    // Sample frames handed out since the start (a seek counts as having handed out its frame).
    int64_t position() const { return handedOut; }
    // The next `frames` frames; fewer (0 in the end) once the module has ended.
    size_t read(int16_t* out, size_t frames);

private:
    ModuleDecoder(openmpt_module* module, int32_t rate);

    openmpt_module* module;
    int32_t rate;
    std::vector<int16_t> block;  // the block being handed out
    size_t blockEnd = 0;         // frames in it
    size_t blockNext = 0;        // the next frame to hand out
    int64_t handedOut = 0;
};

}  // namespace lumiroll
