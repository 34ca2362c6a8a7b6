#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/AudioDevice.h"

namespace lumiroll {

// The waveOut calls the device makes, so that a test can stand in for a driver that fails.
struct WaveOutCalls {
    decltype(&waveOutOpen) open = waveOutOpen;
    decltype(&waveOutPrepareHeader) prepareHeader = waveOutPrepareHeader;
    decltype(&waveOutUnprepareHeader) unprepareHeader = waveOutUnprepareHeader;
    decltype(&waveOutWrite) write = waveOutWrite;
    decltype(&waveOutPause) pause = waveOutPause;
    decltype(&waveOutRestart) restart = waveOutRestart;
    decltype(&waveOutReset) reset = waveOutReset;
    decltype(&waveOutClose) close = waveOutClose;
};

// Audio output on Windows: one waveOut device, 16-bit stereo. A mixing thread of ours refills
// each buffer the device hands back from the core's mixer and queues it again.
//
// A device that goes away (unplugged, its driver failed) either refuses the next buffer or
// stops handing buffers back; either way the mixing thread stops and lost() answers true, and
// close() then releases what is left without waiting on the device.
class WaveOutAudioDevice final : public AudioDevice {
public:
    explicit WaveOutAudioDevice(const WaveOutCalls& calls = {}) : calls(calls) {}
    ~WaveOutAudioDevice() override;
    WaveOutAudioDevice(const WaveOutAudioDevice&) = delete;
    WaveOutAudioDevice& operator=(const WaveOutAudioDevice&) = delete;

    int open(int32_t rate, SampleSource& source) override;
    int start() override;
    int pause() override;
    int close() override;
    bool lost() const override { return gone; }

    // Four buffers of 1024 frames: at 44100 Hz about 93 ms between play and sound at most.
    static constexpr size_t bufferCount = 4;
    static constexpr size_t bufferFrames = 1024;
    // While playing, no buffer back for this long means the device has stopped for good.
    static constexpr DWORD stallMilliseconds = 2000;

private:
    // The headers and samples the device was given: they must outlive the device's hold on them.
    struct Buffers {
        WAVEHDR headers[bufferCount];
        int16_t samples[bufferCount][bufferFrames * 2];
    };

    void run();

    WaveOutCalls calls;
    HWAVEOUT device = nullptr;
    HANDLE bufferDone = nullptr;  // signalled by the device for every buffer it has played
    std::thread mixingThread;
    std::atomic<bool> quitting = false;
    std::atomic<bool> playing = false;  // started and not paused: buffers must come back
    std::atomic<bool> gone = false;
    std::unique_ptr<Buffers> buffers;
    SampleSource* source = nullptr;
};

}  // namespace lumiroll
