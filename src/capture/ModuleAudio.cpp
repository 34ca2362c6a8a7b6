/*
 * Renders a tracker module into a buffer of interleaved 16-bit stereo samples with libopenmpt. It
 * reads in fixed-size chunks until the requested frame count is reached or the module stops
 * producing samples.
 */
#include "capture/ModuleAudio.h"

#include <libopenmpt/libopenmpt.h>

#include <memory>

namespace lumiroll {
namespace {

struct ModuleDeleter {
    void operator()(openmpt_module* module) const { openmpt_module_destroy(module); }
};

}  // namespace

bool renderModule(std::span<const uint8_t> module, int32_t rate, int64_t frames,
                  std::vector<int16_t>& samples, std::string& error) {
    // The buffer is sized and zeroed before anything can fail, so the caller always gets `frames`
    // frames. Any that the module does not produce stay silent.
    samples.assign(static_cast<size_t>(frames) * 2, 0);
    if (module.empty()) {
        error = "the music module is missing";
        return false;
    }
    // The log and error callbacks keep libopenmpt quiet. A null result is the only sign of failure
    // used here.
    std::unique_ptr<openmpt_module, ModuleDeleter> player(openmpt_module_create_from_memory2(
        module.data(), module.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
        nullptr, nullptr, nullptr, nullptr));
    if (player == nullptr) {
        error = "the music module cannot be read";
        return false;
    }
    // The same settings as the program's player: no dither, silence once the module ends.
    openmpt_module_ctl_set_integer(player.get(), "dither", 0);
    openmpt_module_ctl_set_text(player.get(), "play.at_end", "stop");

    constexpr int64_t chunk = 4096;
    int64_t done = 0;
    while (done < frames) {
        // Each read asks for at most 4096 frames: 10000 frames are read as 4096, 4096 and 1808.
        // The output offset is done x 2 because each frame holds two samples.
        const size_t want = static_cast<size_t>(frames - done < chunk ? frames - done : chunk);
        const size_t got =
            openmpt_module_read_interleaved_stereo(player.get(), rate, want, samples.data() + done * 2);
        if (got == 0) break;  // the module has ended: the rest stays silent
        done += static_cast<int64_t>(got);
    }
    return true;
}

}  // namespace lumiroll
