// lumiroll_pattern.exe [ZOOM MS]: the show's window and presentation with a known picture instead
// of the show, so a screenshot can be checked against exact colours on any screen format. Prints
// the converter chosen for the screen and the DPI awareness its manifest (the show's own, with
// the resources) declares, then presents until Esc or close; exit status as the show's. With ZOOM (a system-menu command id) and MS, it zooms, presents as fast as it can for
// MS milliseconds and prints the frame rate instead.
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "display/PixelConverter.h"
#include "platform/win32/Win32Display.h"

namespace {

constexpr int width = 320;
constexpr int height = 240;

// Eight vertical bars of 40 pixels, with channel values that no two formats truncate alike.
constexpr uint32_t barColours[8] = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF,
                                    0xC08040, 0x40C080, 0x8040C0, 0x000000};

const char* converterName(lumiroll::PixelConverter converter) {
    using namespace lumiroll;
    const std::pair<PixelConverter, const char*> names[] = {
        {convertCopy32, "convertCopy32"}, {convertSwap32, "convertSwap32"}, {convertRgb24, "convertRgb24"},
        {convertBgr24, "convertBgr24"},   {convertRgb565, "convertRgb565"}, {convertBgr565, "convertBgr565"},
        {convertRgb555, "convertRgb555"}, {convertBgr555, "convertBgr555"}};
    for (auto [known, name] : names)
        if (known == converter) return name;
    return "none";
}

}  // namespace

int main(int argc, char** argv) {
    lumiroll::Win32Display platform;
    if (!platform.openDisplay("Lumiroll?", width, height)) {
        std::printf("converter none\n");
        return 1;
    }
    std::printf("converter %s\n", converterName(platform.converter()));
    // As Windows reads it from the manifest (Wine counts every program DPI aware, so the
    // awareness itself would tell nothing).
    wchar_t awareness[64] = L"none";
    QueryActCtxSettingsW(0, nullptr, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness",
                         awareness, 64, nullptr);
    std::printf("dpi awareness %ls\n", awareness);
    std::fflush(stdout);

    std::vector<uint32_t> frame(width * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) frame[y * width + x] = barColours[x / 40];
    if (argc > 2) {
        PostMessageA(FindWindowA("Lumiroll?", "Lumiroll?"), WM_SYSCOMMAND, std::strtoul(argv[1], nullptr, 0), 0);
        platform.pumpMessages();
        const DWORD duration = std::strtoul(argv[2], nullptr, 0);
        const DWORD start = GetTickCount();
        unsigned frames = 0;
        while (GetTickCount() - start < duration) {
            platform.presentFrame(frame.data());
            platform.pumpMessages();
            ++frames;
        }
        std::printf("%u frames in %lu ms: %.1f frames per second\n", frames, GetTickCount() - start,
                    frames * 1000.0 / (GetTickCount() - start));
        platform.closeDisplay();
        return 0;
    }
    while (true) {
        platform.presentFrame(frame.data());
        if (platform.pumpMessages()) break;
        Sleep(10);  // the tests look, they need no speed
    }
    platform.closeDisplay();
    return 0;
}
