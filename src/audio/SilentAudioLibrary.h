#pragma once
#include "audio/AudioLibrary.h"

namespace lumiroll {

// The audio library of a machine with no output: accepts every call and plays nothing.
// The show on the capture tool and in the tests uses it: their pictures need no sound, and the
// capture tool renders the music apart.
class SilentAudioLibrary final : public AudioLibrary {
public:
    int init(int32_t) override { return 0; }
    AudioHandle musicLoad(std::span<const uint8_t>) override { return 0; }
    AudioHandle musicLoad(const char*) override { return 0; }
    AudioHandle streamCreate(std::span<const uint8_t>) override { return 0; }
    AudioHandle streamCreate(const char*) override { return 0; }
    int start() override { return 0; }
    int stop() override { return 0; }
    int pause() override { return 0; }
    int setMuted(int) override { return 0; }
    int channelSetPosition(AudioHandle, int64_t) override { return 0; }
    int64_t channelGetPosition(AudioHandle) override { return -1; }
    int musicPlay(AudioHandle) override { return 0; }
    int streamPlay(AudioHandle, int) override { return 0; }
    int musicFree(AudioHandle) override { return 0; }
    int streamFree(AudioHandle) override { return 0; }
    int free() override { return 0; }
};

}  // namespace lumiroll
