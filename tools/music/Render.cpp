/*
 * Plays module bytes through libopenmpt to get 16-bit stereo at renderRate, measures when each
 * order-list entry starts, and saves frames as a WAV file. render and orderStarts each load their
 * own module from the same bytes and destroy it before returning, so they share no state; writeWav
 * takes render's interleaved frames as they are.
 */
#include "Render.h"

#include <libopenmpt/libopenmpt.h>

#include <fstream>

#include "Score.h"

namespace lumiroll::music {

namespace {

// libopenmpt log callback: `user` is the std::string each message is appended to, followed by a
// newline.
void collect(const char* message, void* user) {
    *static_cast<std::string*>(user) += std::string(message) + "\n";
}

}  // namespace

Rendering render(const std::vector<uint8_t>& moduleBytes) {
    Rendering result;
    openmpt_module* module = openmpt_module_create_from_memory2(
        moduleBytes.data(), moduleBytes.size(), collect, &result.log, openmpt_error_func_log,
        nullptr, nullptr, nullptr, nullptr);
    // On a load failure `loaded` stays false and `log` keeps libopenmpt's messages for the caller
    // to print.
    if (module == nullptr) return result;
    result.loaded = true;
    openmpt_module_ctl_set_integer(module, "dither", 0);
    // With "stop" playback ends at the module's end instead of looping, which lets the read loop
    // below finish.
    openmpt_module_ctl_set_text(module, "play.at_end", "stop");
    std::vector<int16_t> block(2 * 4096);
    for (;;) {
        // count is in frames, and block holds two values per frame, so 2 * count values are
        // copied.
        const size_t count = openmpt_module_read_interleaved_stereo(module, renderRate, 4096, block.data());
        if (count == 0) break;
        result.frames.insert(result.frames.end(), block.begin(), block.begin() + std::ptrdiff_t(2 * count));
    }
    openmpt_module_destroy(module);
    return result;
}

std::vector<double> orderStarts(const std::vector<uint8_t>& moduleBytes) {
    std::vector<double> starts;
    openmpt_module* module = openmpt_module_create_from_memory2(
        moduleBytes.data(), moduleBytes.size(), openmpt_log_func_silent, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr);
    if (module == nullptr) return starts;
    // Times follow the mixing rate, whose ticks are whole samples: set it to the show's first.
    int16_t nothing[2];
    openmpt_module_read_interleaved_stereo(module, renderRate, 0, nothing);
    for (int32_t order = 0; order < openmpt_module_get_num_orders(module); ++order) {
        // Seeks to row 0 of that order and returns the time of that position in seconds.
        starts.push_back(openmpt_module_set_position_order_row(module, order, 0));
    }
    openmpt_module_destroy(module);
    return starts;
}

bool writeWav(const std::string& path, const std::vector<int16_t>& frames, int rate) {
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(char(v >> (8 * i) & 0xFF));
    };
    const auto u16 = [&out](unsigned v) {
        out.put(char(v & 0xFF));
        out.put(char(v >> 8 & 0xFF));
    };
    const auto dataBytes = uint32_t(frames.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: "WAVE" (4 bytes), the 24-byte fmt chunk
    // and the 8-byte data header make 36, plus the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(2);
    u32(uint32_t(rate));
    // Byte rate is rate × 2 channels × 2 bytes, 176400 at 44100 Hz; the block align after the next
    // line is the 4 bytes of one frame.
    u32(uint32_t(rate) * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (const int16_t value : frames) u16(uint16_t(value));
    return bool(out);
}

}  // namespace lumiroll::music
