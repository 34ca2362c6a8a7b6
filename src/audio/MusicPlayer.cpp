/*
 * Drives an AudioLibrary for one piece of music at a time, holding either a module or a stream
 * handle as the kind chooses. Loading stops the output and frees any handle already held, loads
 * the new one from a resource or a file, and starts the output. play then starts the piece itself.
 * close stops and frees the library and zeroes both handles.
 */
#include "audio/MusicPlayer.h"

#include <algorithm>

#include "platform/Resources.h"

namespace lumiroll {

MusicPlayer::MusicPlayer(AudioLibrary& library) : library(library) {}

MusicPlayer::~MusicPlayer() { close(); }

void MusicPlayer::init() { library.init(rate); }

void MusicPlayer::beginLoad(MusicKind newKind) {
    kind = newKind;
    // With nothing loaded only the kind changes, and the output is not stopped.
    if (module == 0 && stream == 0) return;
    library.stop();
    if (module != 0) {
        library.musicFree(module);
        module = 0;
    }
    if (stream != 0) {
        library.streamFree(stream);
        stream = 0;
    }
}

AudioHandle MusicPlayer::load(int32_t resourceId, MusicKind newKind) {
    beginLoad(newKind);
    // An id outside the resource range finds no data, which the library refuses like any
    // missing resource.
    std::span<const uint8_t> bytes;
    // An empty span makes the library's load fail and return 0.
    if (resourceId < firstNonResourceId) bytes = findResource(resourceId);
    if (kind == musicModule) {
        module = library.musicLoad(bytes);
    } else {
        stream = library.streamCreate(bytes);
    }
    // The output is started and the handle returned even when loading failed and it is 0.
    return started();
}

AudioHandle MusicPlayer::load(const char* fileName, MusicKind newKind) {
    beginLoad(newKind);
    if (kind == musicModule) {
        module = library.musicLoad(fileName);
    } else {
        stream = library.streamCreate(fileName);
    }
    return started();
}

AudioHandle MusicPlayer::started() {
    library.start();
    return kind == musicModule ? module : stream;
}

void MusicPlayer::play() {
    if (kind == musicModule) {
        library.musicPlay(module);
    } else {
        library.streamPlay(stream, 1);
    }
}

void MusicPlayer::stop() { library.stop(); }

void MusicPlayer::pause() { library.pause(); }

void MusicPlayer::resume() { library.start(); }

void MusicPlayer::setPosition(int32_t ms) {
    // Milliseconds become sample frames at the player's rate: at 48000 Hz, 1500 ms gives 72000.
    // Negative times are clamped to 0, and the product is taken in 64 bits.
    library.channelSetPosition(loaded(), int64_t{std::max(ms, 0)} * rate / 1000);
}

void MusicPlayer::setMuted(bool muted) { library.setMuted(muted ? 1 : 0); }

void MusicPlayer::close() {
    library.stop();
    library.free();
    // Freeing the library released the handles with it.
    module = 0;
    stream = 0;
}

}  // namespace lumiroll
