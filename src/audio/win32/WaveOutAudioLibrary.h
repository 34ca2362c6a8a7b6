#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/AudioLibrary.h"

struct openmpt_module;

namespace lumiroll {

// The audio library on Windows: libopenmpt renders modules, streams are PCM WAV files, and one
// waveOut device (16-bit stereo) plays the sum of whatever is playing. A mixing thread of ours
// refills each buffer the device hands back; the voices it reads change only under `voicesLock`.
class WaveOutAudioLibrary final : public AudioLibrary {
public:
    WaveOutAudioLibrary() = default;
    ~WaveOutAudioLibrary() override;
    WaveOutAudioLibrary(const WaveOutAudioLibrary&) = delete;
    WaveOutAudioLibrary& operator=(const WaveOutAudioLibrary&) = delete;

    int init(int32_t rate) override;
    AudioHandle musicLoad(std::span<const uint8_t> bytes) override;
    AudioHandle musicLoad(const char* fileName) override;
    AudioHandle streamCreate(std::span<const uint8_t> bytes) override;
    AudioHandle streamCreate(const char* fileName) override;
    int start() override;
    int stop() override;
    int musicPlay(AudioHandle music) override;
    int streamPlay(AudioHandle stream, int flush) override;
    int musicFree(AudioHandle music) override;
    int streamFree(AudioHandle stream) override;
    int free() override;

    // Four buffers of 1024 frames: at 44100 Hz about 93 ms between play and sound at most.
    static constexpr size_t bufferCount = 4;
    static constexpr size_t bufferFrames = 1024;

private:
    struct ModuleDeleter {
        void operator()(openmpt_module* module) const;
    };
    // One loaded module (module set) or stream (samples set), and where its playback stands.
    struct Voice {
        AudioHandle handle = 0;
        std::unique_ptr<openmpt_module, ModuleDeleter> module;
        std::vector<int16_t> samples;  // interleaved stereo at the device's rate
        size_t position = 0;           // next stereo frame of samples
        bool playing = false;
    };

    void run();
    void mix(int16_t* out, size_t frames);
    size_t render(Voice& voice, int16_t* out, size_t frames);
    AudioHandle add(Voice voice);
    std::vector<Voice>::iterator findVoice(AudioHandle handle, bool isModule);
    template <typename Change>
    int withVoice(AudioHandle handle, bool isModule, Change change);
    int remove(AudioHandle handle, bool isModule);

    HWAVEOUT device = nullptr;
    HANDLE bufferDone = nullptr;  // signalled by the device for every buffer it has played
    std::thread mixer;
    std::atomic<bool> quitting = false;
    std::array<WAVEHDR, bufferCount> headers{};
    std::vector<int16_t> bufferMemory;
    std::vector<int16_t> scratch;  // one voice's share of a buffer; mixer thread only

    std::mutex voicesLock;
    int32_t rate = 0;
    AudioHandle lastHandle = 0;
    std::vector<Voice> voices;
};

}  // namespace lumiroll
