/*
 * Renders one libopenmpt module at a fixed rate in stereo blocks of blockFrames. load creates and
 * configures the module; read hands out frames from the current block and refills it from
 * libopenmpt only when it is used up. seek lets libopenmpt land on a row at or before the target,
 * then decodes and discards blocks up to the target frame. handedOut tracks the frame position
 * that position() reports.
 */
#include "audio/ModuleDecoder.h"

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cmath>

namespace lumiroll {

std::unique_ptr<ModuleDecoder> ModuleDecoder::load(std::span<const uint8_t> bytes, int32_t rate) {
    // Empty bytes or a rate of zero or less return null before libopenmpt is called.
    if (bytes.empty() || rate <= 0) return nullptr;
    openmpt_module* module = openmpt_module_create_from_memory2(
        bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
        nullptr, nullptr, nullptr, nullptr);
    if (module == nullptr) return nullptr;
    // No dither keeps the output the same from run to run. Stopping at the end makes reads return
    // 0 instead of looping.
    openmpt_module_ctl_set_integer(module, "dither", 0);
    openmpt_module_ctl_set_text(module, "play.at_end", "stop");
    return std::unique_ptr<ModuleDecoder>(new ModuleDecoder(module, rate));
}

ModuleDecoder::ModuleDecoder(openmpt_module* module, int32_t rate)
    : module(module), rate(rate), block(blockFrames * 2) {}

ModuleDecoder::~ModuleDecoder() { openmpt_module_destroy(module); }

void ModuleDecoder::rewind() {
    openmpt_module_set_position_seconds(module, 0.0);
    blockEnd = blockNext = 0;
    handedOut = 0;
}

void ModuleDecoder::seek(int64_t frame) {
    frame = std::max<int64_t>(frame, 0);
    // The target in seconds: for example, frame 441000 at 44100 Hz is 10.0 s.
    const double target = static_cast<double>(frame) / rate;
    // With the samples synced, notes struck before the row sound on from where they would be.
    const int syncWas = openmpt_module_ctl_get_boolean(module, "seek.sync_samples");
    openmpt_module_ctl_set_boolean(module, "seek.sync_samples", 1);
    // libopenmpt lands on the start of a row, at times the one after the target: back off until
    // it lands at or before it.
    double landed = openmpt_module_set_position_seconds(module, target);
    // Back-offs grow 0.25, 0.5, 1, 2 ... seconds behind the target, clamped at the module's start.
    for (double back = 0.25; landed > target; back *= 2)
        landed = openmpt_module_set_position_seconds(module, std::max(0.0, target - back));
    // Restores the setting the module had before the seek.
    openmpt_module_ctl_set_boolean(module, "seek.sync_samples", syncWas);

    blockEnd = blockNext = 0;
    // Counting starts at the frame where libopenmpt landed, rounded, and never past the target.
    // The loop then drops decoded frames until it reaches the target.
    handedOut = std::min(frame, static_cast<int64_t>(std::llround(landed * rate)));
    while (handedOut < frame) {
        if (blockNext == blockEnd) {
            blockEnd = openmpt_module_read_interleaved_stereo(module, rate, blockFrames, block.data());
            blockNext = 0;
            if (blockEnd == 0) break;  // past the module's end: it stays silent
        }
        const size_t count = static_cast<size_t>(std::min<int64_t>(frame - handedOut, blockEnd - blockNext));
        blockNext += count;
        handedOut += count;
    }
    // Set to the target even when the module ended first, so position() reports the seek target.
    handedOut = frame;
}

size_t ModuleDecoder::read(int16_t* out, size_t frames) {
    size_t done = 0;
    while (done < frames) {
        if (blockNext == blockEnd) {
            blockEnd = openmpt_module_read_interleaved_stereo(module, rate, blockFrames, block.data());
            blockNext = 0;
            if (blockEnd == 0) break;  // the module has ended
        }
        // Takes whichever is smaller: what is still wanted or what is left in the block.
        const size_t count = std::min(frames - done, blockEnd - blockNext);
        // Frame offsets are doubled because each frame is two interleaved samples.
        std::copy_n(block.data() + blockNext * 2, count * 2, out + done * 2);
        blockNext += count;
        done += count;
    }
    handedOut += static_cast<int64_t>(done);
    return done;
}

}  // namespace lumiroll
