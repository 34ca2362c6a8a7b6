/*
 * Keeps every loaded module and stream as a Voice in one vector, guarded by one mutex shared
 * between the program's calls and the device thread's fill(). Loading builds a Voice and add()
 * gives it a fresh handle; play, seek and removal find it again by handle. fill() sums every
 * playing voice chunk by chunk through a scratch buffer, clamping each sample, and stops a voice
 * once it hands back fewer frames than asked.
 */
#include "audio/VoiceMixer.h"

#include <algorithm>

namespace lumiroll {

VoiceMixer::VoiceMixer() : scratch(chunkFrames * 2, 0) {}

VoiceMixer::~VoiceMixer() = default;

AudioHandle VoiceMixer::add(Voice voice) {
    std::lock_guard guard(lock);
    voice.handle = ++lastHandle;
    // When the counter comes round to 0 it is bumped once more, so 0 stays free to mean refused.
    if (voice.handle == 0) voice.handle = ++lastHandle;
    voices.push_back(std::move(voice));
    return voices.back().handle;
}

AudioHandle VoiceMixer::addModule(std::span<const uint8_t> bytes) {
    Voice voice;
    voice.module = ModuleDecoder::load(bytes, rate);
    if (voice.module == nullptr) return 0;
    return add(std::move(voice));
}

AudioHandle VoiceMixer::addStream(std::vector<int16_t> samples) {
    // Fewer than two samples is not even one stereo frame.
    if (samples.size() < 2) return 0;
    Voice voice;
    voice.samples = std::move(samples);
    return add(std::move(voice));
}

std::vector<VoiceMixer::Voice>::iterator VoiceMixer::findVoice(AudioHandle handle, bool isModule) {
    return std::find_if(voices.begin(), voices.end(), [handle, isModule](const Voice& voice) {
        // A handle matches only a voice of the asked kind, so a stream handle given to playModule
        // finds nothing.
        return voice.handle == handle && (voice.module != nullptr) == isModule;
    });
}

std::vector<VoiceMixer::Voice>::iterator VoiceMixer::findVoice(AudioHandle handle) {
    return std::find_if(voices.begin(), voices.end(), [handle](const Voice& voice) { return voice.handle == handle; });
}

template <typename Change>
int VoiceMixer::withVoice(AudioHandle handle, bool isModule, Change change) {
    if (handle == 0) return 0;
    std::lock_guard guard(lock);
    const auto voice = findVoice(handle, isModule);
    if (voice == voices.end()) return 0;
    change(*voice);
    return 1;
}

int VoiceMixer::playModule(AudioHandle module) {
    return withVoice(module, true, [](Voice& voice) {
        voice.module->rewind();
        voice.started = voice.playing = true;
    });
}

int VoiceMixer::playStream(AudioHandle stream, int flush) {
    return withVoice(stream, false, [flush](Voice& voice) {
        if (flush) voice.position = 0;
        voice.started = voice.playing = true;
    });
}

int VoiceMixer::remove(AudioHandle handle, bool isModule) {
    if (handle == 0) return 0;
    Voice removed;
    {
        std::lock_guard guard(lock);
        const auto voice = findVoice(handle, isModule);
        if (voice == voices.end()) return 0;
        removed = std::move(*voice);
        voices.erase(voice);
    }
    return 1;  // the module is destroyed here, outside the lock
}

int VoiceMixer::setPosition(AudioHandle handle, int64_t frame) {
    if (handle == 0 || frame < 0) return 0;
    std::lock_guard guard(lock);
    const auto voice = findVoice(handle);
    if (voice == voices.end()) return 0;
    // A stream is clamped to its frame count: a 100-frame stream asked for frame 250 sits at 100,
    // and the next fill renders nothing and stops it.
    if (voice->module != nullptr) voice->module->seek(frame);
    else voice->position = static_cast<size_t>(std::min<int64_t>(frame, voice->samples.size() / 2));
    // Only a voice that was played before goes on playing; one never started stays silent after a
    // seek, and one that had played to its end is heard again.
    voice->playing = voice->started;
    return 1;
}

int64_t VoiceMixer::position(AudioHandle handle) {
    if (handle == 0) return -1;
    std::lock_guard guard(lock);
    const auto voice = findVoice(handle);
    if (voice == voices.end()) return -1;
    return voice->module != nullptr ? voice->module->position() : static_cast<int64_t>(voice->position);
}

void VoiceMixer::setMuted(bool on) {
    std::lock_guard guard(lock);
    muted = on;
}

void VoiceMixer::clear() {
    // Declared before the guard, so the voices are destroyed after the lock is released.
    std::vector<Voice> removed;
    std::lock_guard guard(lock);
    removed.swap(voices);
}

size_t VoiceMixer::render(Voice& voice, int16_t* out, size_t frames) {
    if (voice.module != nullptr) {
        return voice.module->read(out, frames);
    }
    const size_t available = voice.samples.size() / 2 - voice.position;
    const size_t count = std::min(frames, available);
    std::copy_n(voice.samples.data() + voice.position * 2, count * 2, out);
    voice.position += count;
    return count;
}

void VoiceMixer::fill(int16_t* out, size_t frames) {
    std::fill_n(out, frames * 2, int16_t{0});
    std::lock_guard guard(lock);
    for (Voice& voice : voices) {
        // A voice that ends mid-buffer leaves the rest of its share as the zeros written above;
        // with 1500 frames asked, a voice is rendered in chunks of 1024 and then 476.
        for (size_t done = 0; voice.playing && done < frames;) {
            const size_t wanted = std::min(frames - done, chunkFrames);
            const size_t rendered = render(voice, scratch.data(), wanted);
            int16_t* target = out + done * 2;
            for (size_t i = 0; i < rendered * 2; ++i) {
                target[i] = static_cast<int16_t>(std::clamp(int32_t{target[i]} + scratch[i],
                                                            int32_t{INT16_MIN}, int32_t{INT16_MAX}));
            }
            if (rendered < wanted) voice.playing = false;  // played to its end
            done += rendered;
        }
    }
    // Silenced after mixing, so muted voices still advance.
    if (muted) std::fill_n(out, frames * 2, int16_t{0});
}

}  // namespace lumiroll
