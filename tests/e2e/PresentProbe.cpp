// Shows a fixed test picture in the display's window until Esc or close, so that the
// end-to-end tests can check the colours and the stretching on screens of every depth (the
// show itself starts on a black frame). It also gives the window an icon, and prints the
// presentation path it took.
#include <cstdio>
#include <vector>

#include "platform/sdl/SdlDisplay.h"

namespace {

// Eight bands of 40 columns over rows 0 to 199, then a one-pixel checkerboard of white and
// black over rows 200 to 239. The scripts hold the same table.
constexpr uint32_t bands[8] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF,
                               0x00123456, 0x00FEDCBA, 0x0080C040, 0x00070307};

std::vector<uint32_t> testPicture() {
    std::vector<uint32_t> frame(320 * 240);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            frame[y * 320 + x] = y < 200 ? bands[x / 40] : ((x + y) & 1) ? 0x00FFFFFF : 0;
        }
    }
    return frame;
}

}  // namespace

int main() {
    std::vector<uint32_t> iconPixels(32 * 32, 0xFFFF8000);  // opaque orange
    lumiroll::Surface icon{32, 32, 32, 128, iconPixels.data()};
    lumiroll::SdlDisplay platform;
    platform.setIcon(&icon);
    if (!platform.openDisplay("Lumiroll?", 320, 240)) return 1;
    std::printf("%s\n", platform.presentationPath().c_str());
    std::fflush(stdout);
    const std::vector<uint32_t> frame = testPicture();
    while (!platform.pumpMessages()) platform.presentFrame(frame.data());
    platform.closeDisplay();
    return 0;
}
