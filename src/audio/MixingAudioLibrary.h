#pragma once
#include "audio/AudioLibrary.h"
#include "audio/VoiceMixer.h"
#include "platform/AudioDevice.h"

namespace lumiroll {

// The audio library of every build: modules are rendered by the module decoder, streams are PCM
// WAV files decoded to the output rate, and the voice mixer sums whatever plays into 16-bit
// stereo, which the platform's device pulls on its own thread. Nothing loads or plays until
// init() has opened the device; without one every call returns 0. A device that goes away
// later may be closed and opened afresh (reopenDevice()); until then the mixer keeps everything
// where it stood.
class MixingAudioLibrary final : public AudioLibrary {
public:
    explicit MixingAudioLibrary(AudioDevice& device);
    // Closes the device.
    ~MixingAudioLibrary() override;
    MixingAudioLibrary(const MixingAudioLibrary&) = delete;
    MixingAudioLibrary& operator=(const MixingAudioLibrary&) = delete;

    int init(int32_t rate) override;
    AudioHandle musicLoad(std::span<const uint8_t> bytes) override;
    AudioHandle musicLoad(const char* fileName) override;
    AudioHandle streamCreate(std::span<const uint8_t> bytes) override;
    AudioHandle streamCreate(const char* fileName) override;
    int start() override;
    int stop() override;
    int pause() override;
    int setMuted(int muted) override;
    int channelSetPosition(AudioHandle handle, int64_t frame) override;
    int64_t channelGetPosition(AudioHandle handle) override;
    int musicPlay(AudioHandle music) override;
    int streamPlay(AudioHandle stream, int flush) override;
    int musicFree(AudioHandle music) override;
    int streamFree(AudioHandle stream) override;
    int free() override;
    bool deviceLost() override;
    int reopenDevice() override;

private:
    AudioDevice& device;
    bool ready = false;       // init() succeeded and free() has not come since
    bool deviceOpen = false;  // the device is open and pulls from the mixer
    bool running = false;     // the output is started
    int32_t rate = 0;
    VoiceMixer mixer;
};

}  // namespace lumiroll
