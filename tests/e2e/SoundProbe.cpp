// The Linux program itself, its sound going through a device that goes away on cue: SDL's
// drivers cannot take a device away for real. The first device opened reads as lost from
// LUMIROLL_PROBE_LOSE_AT_MS after it opened; every open and close of a device is written to
// standard output, so that the tests see the device closed at the end and opened afresh.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/sdl/LinuxProgram.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace {

using Clock = std::chrono::steady_clock;

class LosingDevice final : public lumiroll::AudioDevice {
public:
    explicit LosingDevice(long loseAtMs) : loseAt(std::chrono::milliseconds(loseAtMs)) {}

    int open(int32_t rate, lumiroll::SampleSource& source) override {
        const int result = device.open(rate, source);
        if (result != 0 && ++opened == 1) openedAt = Clock::now();
        say(result != 0 ? "open" : "open failed");
        return result;
    }
    int start() override { return device.start(); }
    int pause() override { return device.pause(); }
    int close() override {
        const int result = device.close();
        if (result != 0) say("close");
        return result;
    }
    size_t queuedFrames() const override { return device.queuedFrames(); }
    bool lost() const override {
        return device.lost() || (opened == 1 && loseAt.count() >= 0 && Clock::now() - openedAt >= loseAt);
    }

private:
    static void say(const char* what) {
        std::printf("sound device: %s\n", what);
        std::fflush(stdout);
    }

    lumiroll::SdlAudioDevice device;
    const std::chrono::milliseconds loseAt;
    Clock::time_point openedAt;
    int opened = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const char* loseAt = std::getenv("LUMIROLL_PROBE_LOSE_AT_MS");
    LosingDevice device(loseAt != nullptr ? std::atol(loseAt) : -1);
    return lumiroll::runLinuxProgram(argc, argv, device);
}
