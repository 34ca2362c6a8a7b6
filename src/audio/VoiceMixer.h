#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "audio/AudioLibrary.h"
#include "audio/ModuleDecoder.h"
#include "platform/AudioDevice.h"

namespace lumiroll {

// What the audio device plays: loaded modules and decoded streams, summed into 16-bit stereo
// at the output rate. The device's thread calls fill() while the program's thread adds, starts
// and removes voices; one lock guards them all.
class VoiceMixer final : public SampleSource {
public:
    static constexpr size_t chunkFrames = 1024;  // one voice's share of the output at a time

    VoiceMixer();
    ~VoiceMixer() override;
    VoiceMixer(const VoiceMixer&) = delete;
    VoiceMixer& operator=(const VoiceMixer&) = delete;

    // The output rate; set before anything is added, since each voice is decoded at it.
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
    // Moves a module or stream to sample frame `frame`; one that was started plays on from
    // there. 0 when there is no such handle.
    int setPosition(AudioHandle handle, int64_t frame);
    // The sample frames a module or stream has handed out; -1 when there is no such handle.
    int64_t position(AudioHandle handle);
    // Muted, the voices play on but the output is silence.
    void setMuted(bool on);

    // Writes `frames` stereo frames: the sum of every playing voice, clamped.
    void fill(int16_t* out, size_t frames) override;

private:
    // One loaded module (module set) or stream (samples set), and where its playback stands.
    struct Voice {
        AudioHandle handle = 0;
        std::unique_ptr<ModuleDecoder> module;
        std::vector<int16_t> samples;
        size_t position = 0;  // next stereo frame of samples
        bool started = false;  // played at least once
        bool playing = false;
    };

    AudioHandle add(Voice voice);
    // Runs `change` on the voice under the lock; 0 when there is no such voice.
    template <typename Change>
    int withVoice(AudioHandle handle, bool isModule, Change change);
    std::vector<Voice>::iterator findVoice(AudioHandle handle, bool isModule);
    std::vector<Voice>::iterator findVoice(AudioHandle handle);
    size_t render(Voice& voice, int16_t* out, size_t frames);

    std::mutex lock;
    int32_t rate = 0;
    bool muted = false;
    AudioHandle lastHandle = 0;
    std::vector<Voice> voices;
    std::vector<int16_t> scratch;  // one chunk of one voice; the device's thread only
};

}  // namespace lumiroll
