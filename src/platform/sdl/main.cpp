#include <SDL.h>

#include <memory>

#include "audio/MixingAudioLibrary.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlDisplay.h"
#include "show/RunShow.h"
#include "platform/sdl/MonotonicCounter.h"
#include "image/Icon.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

// No command line: the show has nothing to configure.
int main() {
    using namespace lumiroll;
    int status;
    {
        MonotonicCounter counter;
        SdlAudioDevice audioDevice;
        MixingAudioLibrary audio(audioDevice);
        // Built before the display opens, as the show's objects always are: the terrain and
        // the stars come out the same on every run.
        const auto show = std::make_unique<Show>(counter, audio);
        SdlDisplay platform;
        Surface* icon = decodeIcon(findResource(iconResource), 32);
        platform.setIcon(icon);
        status = runShow(platform, *show);
        freeSurface(icon);
    }  // the show's objects are destroyed in reverse order; the music player frees the audio
    SDL_Quit();
    return status;
}
