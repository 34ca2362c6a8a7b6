#pragma once
#include <cstdint>
#include <span>

namespace lumiroll {

// A handle of a loaded module or stream; 0 = none.
using AudioHandle = uint32_t;

// The audio back end the music player drives: one output device and the modules and sampled
// streams loaded into it. Calls that fail return 0 and change nothing; with no device every
// call fails quietly. MixingAudioLibrary on a platform's device plays the show everywhere;
// SilentAudioLibrary plays nothing; the tests have a recording fake.
class AudioLibrary {
public:
    virtual ~AudioLibrary() = default;
    // Opens the default output device at `rate` Hz, stereo, with the output stopped.
    virtual int init(int32_t rate) = 0;
    // A tracker module from an image in memory (copied; the bytes may go afterwards) or a file.
    virtual AudioHandle musicLoad(std::span<const uint8_t> bytes) = 0;
    virtual AudioHandle musicLoad(const char* fileName) = 0;
    // A sampled stream (a WAV file) from memory or a file.
    virtual AudioHandle streamCreate(std::span<const uint8_t> bytes) = 0;
    virtual AudioHandle streamCreate(const char* fileName) = 0;
    // Starts (or resumes) the output; stop silences all of it at once.
    virtual int start() = 0;
    virtual int stop() = 0;
    // Plays a handle from its beginning; it runs on by itself until its end.
    virtual int musicPlay(AudioHandle music) = 0;
    virtual int streamPlay(AudioHandle stream, int flush) = 0;
    virtual int musicFree(AudioHandle music) = 0;
    virtual int streamFree(AudioHandle stream) = 0;
    // Closes the device and releases every handle; harmless when nothing is open.
    virtual int free() = 0;
};

}  // namespace lumiroll
