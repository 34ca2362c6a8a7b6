#include "capture/CaptureMusic.h"

#include "audio/MixingAudioLibrary.h"
#include "audio/MusicPlayer.h"
#include "audio/OfflineAudioDevice.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

namespace lumiroll {

bool captureMusic(int32_t durationMs, MusicSamples& music, std::string& error) {
    OfflineAudioDevice device;
    MixingAudioLibrary library(device);
    MusicPlayer player(library);
    player.init();
    if (player.load(musicResource, musicModule) == 0) {
        error = findResource(musicResource).empty() ? "the music module is missing"
                                                    : "the music module cannot be read";
        return false;
    }
    player.play();
    // Show time 0 is the moment the music starts playing.
    music.rate = player.rate;
    music.samples.resize(static_cast<size_t>(sampleFrames(durationMs, music.rate)) * 2);
    device.render(music.samples.data(), music.samples.size() / 2);
    return true;
}

}  // namespace lumiroll
