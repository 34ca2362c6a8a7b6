#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "audio/AudioLibrary.h"
#include "audio/VoiceMixer.h"

namespace lumiroll {

// The audio library on Windows: libopenmpt renders modules, streams are PCM WAV files, and one
// waveOut device (16-bit stereo) plays the sum of whatever is playing. A mixing thread of ours
// refills each buffer the device hands back, mixing the voices under the mixer's lock.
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
    void run();

    HWAVEOUT device = nullptr;
    HANDLE bufferDone = nullptr;  // signalled by the device for every buffer it has played
    std::thread mixingThread;
    std::atomic<bool> quitting = false;
    std::array<WAVEHDR, bufferCount> headers{};
    std::vector<int16_t> bufferMemory;
    int32_t rate = 0;
    VoiceMixer mixer;
};

}  // namespace lumiroll
