#pragma once
#include <cstddef>
#include <cstdint>

namespace lumiroll {

// What an audio device plays: the core's mixer. fill() is called on the device's own thread.
class SampleSource {
public:
    virtual ~SampleSource() = default;
    // Writes the next `frames` frames of interleaved 16-bit stereo (left, right) into `out`,
    // silence included; never blocks for long.
    virtual void fill(int16_t* out, size_t frames) = 0;
};

// The audio-output seam: the one thing a platform supplies for sound. The core decodes and
// mixes everything (MixingAudioLibrary); a back end only moves its samples to the machine's
// default output. All calls come from the program's thread. A call that fails returns 0 and
// changes nothing; on a machine without sound every call fails quietly and the show runs silent.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Opens the default output at `rate` Hz, 16-bit stereo, paused. From then until close()
    // returns, the device's own thread pulls what it plays from `source`, in whatever portions
    // it likes, and only while started. 1 on success; 0 when there is no device (or none that
    // takes the format), the rate is not positive, or a device is open already.
    virtual int open(int32_t rate, SampleSource& source) = 0;
    // Lets the output run (again): the source is pulled and heard. 0 when nothing is open.
    virtual int start() = 0;
    // Silences the output at once: nothing more is heard until the next start(), though a back
    // end may still fill the buffers it keeps queued. 0 when nothing is open.
    virtual int pause() = 0;
    // Stops the output and releases the device; once this returns the source is never pulled
    // again. 0 when nothing is open.
    virtual int close() = 0;
    // How many frames the device has pulled from the source and not played yet: what is heard
    // now lies that far behind what was pulled last. A back end that cannot tell keeps 0.
    virtual size_t queuedFrames() const { return 0; }
    // Drops what has been pulled and not played yet, so that what is pulled next is heard
    // next: called before the source jumps (a seek), so that the old music does not play on
    // first. A back end that cannot keeps playing what it holds, and queuedFrames() says so.
    virtual void discardQueued() {}
    // True once the open device has gone away under the program (unplugged, its sound server
    // ended, the driver failed): nothing is heard any more. The caller may close() it and
    // open() the default output again. Polled from the program's thread.
    virtual bool lost() const { return false; }
};

}  // namespace lumiroll
