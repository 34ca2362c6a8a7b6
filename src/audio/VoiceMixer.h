#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "audio/AudioLibrary.h"

struct openmpt_module;

namespace lumiroll {

// What every audio back end plays: loaded modules, rendered by libopenmpt, and decoded streams,
// summed into 16-bit stereo at the output rate. The device's thread calls mix() while the
// program's thread adds, starts and removes voices; one lock guards them all.
class VoiceMixer {
public:
    static constexpr size_t chunkFrames = 1024;  // one voice's share of the output at a time

    VoiceMixer();
    ~VoiceMixer();
    VoiceMixer(const VoiceMixer&) = delete;
    VoiceMixer& operator=(const VoiceMixer&) = delete;

    void setRate(int32_t outputRate) { rate = outputRate; }
    // A module from its file's bytes, undithered and silent at its end; 0 when refused.
    AudioHandle addModule(std::span<const uint8_t> bytes);
    // Interleaved stereo samples at the output rate; 0 when there are none.
    AudioHandle addStream(std::vector<int16_t> samples);
    // Starts a module from its beginning, or a stream (from its beginning when flushed).
    int playModule(AudioHandle module);
    int playStream(AudioHandle stream, int flush);
    int remove(AudioHandle handle, bool isModule);
    void clear();

    // Writes `frames` stereo frames: the sum of every playing voice, clamped.
    void mix(int16_t* out, size_t frames);

private:
    struct ModuleDeleter {
        void operator()(openmpt_module* module) const;
    };
    // One loaded module (module set) or stream (samples set), and where its playback stands.
    struct Voice {
        AudioHandle handle = 0;
        std::unique_ptr<openmpt_module, ModuleDeleter> module;
        std::vector<int16_t> samples;
        size_t position = 0;  // next stereo frame of samples
        bool playing = false;
    };

    AudioHandle add(Voice voice);
    // Runs `change` on the voice under the lock; 0 when there is no such voice.
    template <typename Change>
    int withVoice(AudioHandle handle, bool isModule, Change change);
    std::vector<Voice>::iterator findVoice(AudioHandle handle, bool isModule);
    size_t render(Voice& voice, int16_t* out, size_t frames);

    std::mutex lock;
    int32_t rate = 0;
    AudioHandle lastHandle = 0;
    std::vector<Voice> voices;
    std::vector<int16_t> scratch;  // one chunk of one voice; the device's thread only
};

}  // namespace lumiroll
