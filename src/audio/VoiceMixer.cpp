#include "audio/VoiceMixer.h"

#include <algorithm>

namespace lumiroll {

VoiceMixer::VoiceMixer() : scratch(chunkFrames * 2, 0) {}

VoiceMixer::~VoiceMixer() = default;

AudioHandle VoiceMixer::add(Voice voice) {
    std::lock_guard guard(lock);
    voice.handle = ++lastHandle;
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
    if (samples.size() < 2) return 0;
    Voice voice;
    voice.samples = std::move(samples);
    return add(std::move(voice));
}

std::vector<VoiceMixer::Voice>::iterator VoiceMixer::findVoice(AudioHandle handle, bool isModule) {
    return std::find_if(voices.begin(), voices.end(), [handle, isModule](const Voice& voice) {
        return voice.handle == handle && (voice.module != nullptr) == isModule;
    });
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
        voice.playing = true;
    });
}

int VoiceMixer::playStream(AudioHandle stream, int flush) {
    return withVoice(stream, false, [flush](Voice& voice) {
        if (flush) voice.position = 0;
        voice.playing = true;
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

void VoiceMixer::clear() {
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
}

}  // namespace lumiroll
