#include "audio/MixingAudioLibrary.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "audio/WavDecoder.h"

namespace lumiroll {

namespace {

// A whole file's bytes; empty when it cannot be read, which the decoders refuse.
std::vector<uint8_t> readFile(const char* fileName) {
    if (fileName == nullptr) return {};
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

MixingAudioLibrary::MixingAudioLibrary(AudioDevice& device) : device(device) {}

MixingAudioLibrary::~MixingAudioLibrary() { free(); }

int MixingAudioLibrary::init(int32_t outputRate) {
    if (ready || outputRate <= 0) return 0;
    // Set before the device can pull: it opens paused, and nothing is loaded yet.
    mixer.setRate(outputRate);
    if (device.open(outputRate, mixer) == 0) return 0;
    rate = outputRate;
    ready = true;
    deviceOpen = true;
    running = false;
    return 1;
}

AudioHandle MixingAudioLibrary::musicLoad(std::span<const uint8_t> bytes) {
    return ready ? mixer.addModule(bytes) : 0;
}

AudioHandle MixingAudioLibrary::musicLoad(const char* fileName) {
    return ready ? musicLoad(readFile(fileName)) : 0;
}

AudioHandle MixingAudioLibrary::streamCreate(std::span<const uint8_t> bytes) {
    return ready ? mixer.addStream(decodeWav(bytes, rate)) : 0;
}

AudioHandle MixingAudioLibrary::streamCreate(const char* fileName) {
    return ready ? streamCreate(readFile(fileName)) : 0;
}

// Without a device (lost, and not yet opened again) the output's state is kept for the next.
int MixingAudioLibrary::start() {
    if (!ready) return 0;
    running = true;
    return deviceOpen ? device.start() : 1;
}

int MixingAudioLibrary::stop() { return pause(); }

int MixingAudioLibrary::pause() {
    if (!ready) return 0;
    running = false;
    return deviceOpen ? device.pause() : 1;
}

int MixingAudioLibrary::setMuted(int muted) {
    if (!ready) return 0;
    mixer.setMuted(muted != 0);
    return 1;
}

int MixingAudioLibrary::channelSetPosition(AudioHandle handle, int64_t frame) {
    if (!ready || frame < 0) return 0;
    if (deviceOpen) device.discardQueued();
    // Decoded that far ahead, the frame comes out just as what is still queued has been heard.
    return mixer.setPosition(handle, frame + static_cast<int64_t>(device.queuedFrames()));
}

int64_t MixingAudioLibrary::channelGetPosition(AudioHandle handle) {
    if (!ready) return -1;
    const int64_t decoded = mixer.position(handle);
    if (decoded < 0) return -1;
    return std::max<int64_t>(0, decoded - static_cast<int64_t>(device.queuedFrames()));
}

int MixingAudioLibrary::musicPlay(AudioHandle music) {
    return ready ? mixer.playModule(music) : 0;
}

int MixingAudioLibrary::streamPlay(AudioHandle stream, int flush) {
    return ready ? mixer.playStream(stream, flush) : 0;
}

int MixingAudioLibrary::musicFree(AudioHandle music) {
    return ready ? mixer.remove(music, true) : 0;
}

int MixingAudioLibrary::streamFree(AudioHandle stream) {
    return ready ? mixer.remove(stream, false) : 0;
}

int MixingAudioLibrary::free() {
    if (!ready) return 0;
    // Once the device is closed nothing pulls from the mixer: the voices can go.
    if (deviceOpen) device.close();
    mixer.clear();
    ready = false;
    deviceOpen = false;
    running = false;
    return 1;
}

bool MixingAudioLibrary::deviceLost() { return deviceOpen && device.lost(); }

int MixingAudioLibrary::reopenDevice() {
    if (!ready) return 0;
    if (deviceOpen) device.close();
    deviceOpen = false;
    // Closed, the device no longer pulls: the mixer waits where it was until the next one does.
    if (device.open(rate, mixer) == 0) return 0;
    deviceOpen = true;
    if (running) device.start();
    return 1;
}

}  // namespace lumiroll
