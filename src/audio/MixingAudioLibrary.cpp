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
    if (deviceOpen || outputRate <= 0) return 0;
    // Set before the device can pull: it opens paused, and nothing is loaded yet.
    mixer.setRate(outputRate);
    if (device.open(outputRate, mixer) == 0) return 0;
    rate = outputRate;
    deviceOpen = true;
    return 1;
}

AudioHandle MixingAudioLibrary::musicLoad(std::span<const uint8_t> bytes) {
    return deviceOpen ? mixer.addModule(bytes) : 0;
}

AudioHandle MixingAudioLibrary::musicLoad(const char* fileName) {
    return deviceOpen ? musicLoad(readFile(fileName)) : 0;
}

AudioHandle MixingAudioLibrary::streamCreate(std::span<const uint8_t> bytes) {
    return deviceOpen ? mixer.addStream(decodeWav(bytes, rate)) : 0;
}

AudioHandle MixingAudioLibrary::streamCreate(const char* fileName) {
    return deviceOpen ? streamCreate(readFile(fileName)) : 0;
}

int MixingAudioLibrary::start() { return deviceOpen ? device.start() : 0; }

int MixingAudioLibrary::stop() { return deviceOpen ? device.pause() : 0; }

int MixingAudioLibrary::pause() { return deviceOpen ? device.pause() : 0; }

int MixingAudioLibrary::setMuted(int muted) {
    if (!deviceOpen) return 0;
    mixer.setMuted(muted != 0);
    return 1;
}

int MixingAudioLibrary::channelSetPosition(AudioHandle handle, int64_t frame) {
    if (!deviceOpen || frame < 0) return 0;
    // Decoded that far ahead, the frame comes out just as what is queued now has been heard.
    return mixer.setPosition(handle, frame + static_cast<int64_t>(device.queuedFrames()));
}

int64_t MixingAudioLibrary::channelGetPosition(AudioHandle handle) {
    if (!deviceOpen) return -1;
    const int64_t decoded = mixer.position(handle);
    if (decoded < 0) return -1;
    return std::max<int64_t>(0, decoded - static_cast<int64_t>(device.queuedFrames()));
}

int MixingAudioLibrary::musicPlay(AudioHandle music) {
    return deviceOpen ? mixer.playModule(music) : 0;
}

int MixingAudioLibrary::streamPlay(AudioHandle stream, int flush) {
    return deviceOpen ? mixer.playStream(stream, flush) : 0;
}

int MixingAudioLibrary::musicFree(AudioHandle music) {
    return deviceOpen ? mixer.remove(music, true) : 0;
}

int MixingAudioLibrary::streamFree(AudioHandle stream) {
    return deviceOpen ? mixer.remove(stream, false) : 0;
}

int MixingAudioLibrary::free() {
    if (!deviceOpen) return 0;
    // Once the device is closed nothing pulls from the mixer: the voices can go.
    device.close();
    mixer.clear();
    deviceOpen = false;
    return 1;
}

}  // namespace lumiroll
