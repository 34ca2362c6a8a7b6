#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/AudioDevice.h"

namespace lumiroll {

// Audio output on Windows: one waveOut device, 16-bit stereo. A mixing thread of ours refills
// each buffer the device hands back from the core's mixer and queues it again.
class WaveOutAudioDevice final : public AudioDevice {
public:
    WaveOutAudioDevice() = default;
    ~WaveOutAudioDevice() override;
    WaveOutAudioDevice(const WaveOutAudioDevice&) = delete;
    WaveOutAudioDevice& operator=(const WaveOutAudioDevice&) = delete;

    int open(int32_t rate, SampleSource& source) override;
    int start() override;
    int pause() override;
    int close() override;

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
    SampleSource* source = nullptr;
};

}  // namespace lumiroll
