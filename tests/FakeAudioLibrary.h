/*
 * Stands in for the audio library so tests can assert on the exact sequence of calls. Every
 * status-returning method reports success with 1, and loads and stream creations draw from one
 * shared handle counter.
 */
#pragma once
#include <string>
#include <vector>

#include "audio/AudioLibrary.h"

namespace lumiroll {

// Records every call as one line of text; hands out handles 1, 2, 3, ... and refuses empty data
// and file names that start with "bad".
class FakeAudioLibrary final : public AudioLibrary {
public:
    int init(int32_t rate) override { return record("init " + std::to_string(rate), 1); }
    AudioHandle musicLoad(std::span<const uint8_t> bytes) override {
        return record("musicLoad bytes " + std::to_string(bytes.size()), handleFor(!bytes.empty()));
    }
    AudioHandle musicLoad(const char* fileName) override {
        return record(std::string("musicLoad file ") + fileName, handleFor(accepts(fileName)));
    }
    AudioHandle streamCreate(std::span<const uint8_t> bytes) override {
        return record("streamCreate bytes " + std::to_string(bytes.size()),
                      handleFor(!bytes.empty()));
    }
    AudioHandle streamCreate(const char* fileName) override {
        return record(std::string("streamCreate file ") + fileName, handleFor(accepts(fileName)));
    }
    int start() override { return record("start", 1); }
    int stop() override { return record("stop", 1); }
    int pause() override { return record("pause", 1); }
    int setMuted(int muted) override { return record("setMuted " + std::to_string(muted), 1); }
    int channelSetPosition(AudioHandle handle, int64_t frame) override {
        return record("channelSetPosition " + std::to_string(handle) + " " + std::to_string(frame), 1);
    }
    // Always reports position 0 and records no handle, so a test sees only that the position was
    // asked for.
    int64_t channelGetPosition(AudioHandle) override { return record("channelGetPosition", int64_t{0}); }
    int musicPlay(AudioHandle music) override {
        return record("musicPlay " + std::to_string(music), 1);
    }
    int streamPlay(AudioHandle stream, int flush) override {
        return record("streamPlay " + std::to_string(stream) + " " + std::to_string(flush), 1);
    }
    int musicFree(AudioHandle music) override {
        return record("musicFree " + std::to_string(music), 1);
    }
    int streamFree(AudioHandle stream) override {
        return record("streamFree " + std::to_string(stream), 1);
    }
    int free() override { return record("free", 1); }

    // Public so tests can compare the whole log: one formatted line per call, in call order.
    std::vector<std::string> calls;

private:
    // A name is refused only when it begins with "bad", because rfind from position 0 can match
    // only at the start.
    static bool accepts(const char* fileName) { return std::string(fileName).rfind("bad", 0) != 0; }
    // A refused input returns 0 without advancing lastHandle, so after music 1 and a refused file
    // the next stream still gets 2.
    AudioHandle handleFor(bool accepted) { return accepted ? ++lastHandle : 0; }
    // Returns its second argument with the type it was given. This is why channelGetPosition
    // passes int64_t{0}: a plain 0 would make Result int.
    template <typename Result>
    Result record(std::string call, Result result) {
        calls.push_back(std::move(call));
        return result;
    }

    AudioHandle lastHandle = 0;
};

}  // namespace lumiroll
