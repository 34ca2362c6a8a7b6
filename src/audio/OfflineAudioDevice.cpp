/*
 * Pretends to be a sound device: open keeps the source, start and pause flip one flag, and render
 * pulls samples from the source only while started.
 */
#include "audio/OfflineAudioDevice.h"

#include <algorithm>

namespace lumiroll {

int OfflineAudioDevice::open(int32_t rate, SampleSource& sampleSource) {
    // A second open is refused until close; the rate is only checked, never kept.
    if (source != nullptr || rate <= 0) return 0;
    source = &sampleSource;
    started = false;
    return 1;
}

int OfflineAudioDevice::start() {
    if (source == nullptr) return 0;
    started = true;
    return 1;
}

int OfflineAudioDevice::pause() {
    if (source == nullptr) return 0;
    started = false;
    return 1;
}

int OfflineAudioDevice::close() {
    if (source == nullptr) return 0;
    source = nullptr;
    started = false;
    return 1;
}

void OfflineAudioDevice::render(int16_t* out, size_t frames) {
    if (started) {
        source->fill(out, frames);
    } else {
        std::fill_n(out, frames * 2, int16_t{0});
    }
}

}  // namespace lumiroll
