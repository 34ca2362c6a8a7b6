#include "capture/CaptureMusic.h"

#include <algorithm>

#include "audio/MixingAudioLibrary.h"
#include "audio/MusicPlayer.h"
#include "audio/OfflineAudioDevice.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

namespace lumiroll {

bool captureMusic(int32_t fromMs, int32_t toMs, MusicSamples& music, std::string& error) {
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
    // Rendered from 0 and the start dropped: the decoder's output does not depend on how its
    // reads are cut, so this is exactly that stretch of the whole render.
    const int64_t skip = sampleFrames(fromMs, music.rate);
    std::vector<int16_t> dropped(2 * 4096);
    for (int64_t done = 0; done < skip;) {
        const size_t portion = static_cast<size_t>(std::min<int64_t>(skip - done, 4096));
        device.render(dropped.data(), portion);
        done += static_cast<int64_t>(portion);
    }
    music.samples.resize(static_cast<size_t>(sampleFrames(toMs, music.rate) - skip) * 2);
    device.render(music.samples.data(), music.samples.size() / 2);
    return true;
}

}  // namespace lumiroll
