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
    // Holds the output: what plays stands still and the device plays silence until start().
    virtual int pause() = 0;
    // Silences (1) or unsilences (0) the output without holding it: what plays goes on.
    virtual int setMuted(int muted) = 0;
    // Plays a handle from its beginning; it runs on by itself until its end.
    virtual int musicPlay(AudioHandle music) = 0;
    virtual int streamPlay(AudioHandle stream, int flush) = 0;
    // Moves a module or stream to sample frame `frame` (at the output rate) as it will be heard:
    // the device plays out what it holds queued first, then this frame. One that was played
    // plays on from there, also after it had reached its end.
    virtual int channelSetPosition(AudioHandle handle, int64_t frame) = 0;
    // The sample frame of a module or stream being heard now: the frames decoded less those
    // still queued for the device. -1 when there is no such handle.
    virtual int64_t channelGetPosition(AudioHandle handle) = 0;
    virtual int musicFree(AudioHandle music) = 0;
    virtual int streamFree(AudioHandle stream) = 0;
    // Closes the device and releases every handle; harmless when nothing is open.
    virtual int free() = 0;

    // True once the open output device went away under the library (unplugged, its sound
    // server ended): nothing is heard, though everything loaded stays where it was.
    virtual bool deviceLost() { return false; }
    // Closes the output device, if one is open, and opens the default one afresh for what was
    // loaded, running or paused as the output was; the handles, positions and mute stay. 1 when
    // a device plays again; 0 leaves none open. Only after a successful init().
    virtual int reopenDevice() { return 0; }
};

}  // namespace lumiroll
