#pragma once
#include <cstdint>

#include "audio/AudioLibrary.h"

namespace lumiroll {

// What MusicPlayer::load takes: 1 is a tracker module, anything else a sampled stream.
using MusicKind = int32_t;
constexpr MusicKind musicModule = 1;

// Resource ids of music lie below this; the file-name overload covers everything else.
constexpr int32_t firstNonResourceId = 1024;

// The show's soundtrack: a thin object over the audio library that remembers the output rate
// and the handle of what it loaded. Nothing is reported: without a device, or with data the
// library refuses, every call quietly does nothing and the show runs on silently.
class MusicPlayer {
public:
    explicit MusicPlayer(AudioLibrary& library);
    // Closes the library.
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Opens the default output device at `rate`.
    void init();
    // Loads resource `resourceId` (below 1024) or the named file as a module or a stream, after
    // stopping the output and freeing whatever was loaded before. The output is started; the
    // music waits for play(). Returns the new handle, 0 when the data was missing or refused.
    AudioHandle load(int32_t resourceId, MusicKind kind);
    AudioHandle load(const char* fileName, MusicKind kind);
    // Starts what was loaded from its beginning; it plays on by itself.
    void play();
    // Silences the output at once.
    void stop();
    // Holds what plays, silently, until resume().
    void pause();
    void resume();
    // Moves what was loaded to `ms` from its beginning, as heard (past its end it is silent).
    void setPosition(int32_t ms);
    // Silences the output, or lets it be heard again, while what plays goes on.
    void setMuted(bool muted);
    // Stops the output and releases the library with everything loaded into it.
    void close();
    // True once the sound device went away under the music: nothing is heard any more.
    bool outputLost() { return library.deviceLost(); }
    // Opens the default device afresh; the music keeps its place, playing or paused as it was.
    // True when it is heard again.
    bool reopenOutput() { return library.reopenDevice() != 0; }

    int32_t rate = 44100;
    MusicKind kind = 0;
    AudioHandle module = 0;
    AudioHandle stream = 0;

private:
    void beginLoad(MusicKind newKind);
    // Starts the output after a load; returns the new handle.
    AudioHandle started();
    AudioHandle loaded() const { return kind == musicModule ? module : stream; }

    AudioLibrary& library;
};

}  // namespace lumiroll
