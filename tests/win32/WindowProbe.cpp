// lumiroll_probe.exe: looks at and pokes the running show's window from outside, the way the
// desktop would, for the tests under Wine. One command per run; prints what it found.
//   wait-window MS       wait for the visible window, then print its geometry
//   geometry             "outer X Y W H client X Y W H screen W H" (client origin on screen)
//   post-close           post WM_CLOSE
//   post-key VK          post WM_KEYDOWN with this virtual key
//   syscommand ID        post WM_SYSCOMMAND ID, wait until the outer size changes, print geometry
//   screensaver          "screensaver 0|1" (SPI_GETSCREENSAVEACTIVE)
//   set-screensaver 0|1  SPI_SETSCREENSAVEACTIVE, not written to the profile
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* title = "Lumiroll?";

HWND findWindow() { return FindWindowA(title, title); }

bool printGeometry(HWND window) {
    RECT outer;
    RECT client;
    POINT origin{0, 0};
    if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client) || !ClientToScreen(window, &origin))
        return false;
    std::printf("outer %ld %ld %ld %ld client %ld %ld %ld %ld screen %d %d\n", outer.left, outer.top,
                outer.right - outer.left, outer.bottom - outer.top, origin.x, origin.y, client.right, client.bottom,
                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return true;
}

int fail(const char* message) {
    std::fprintf(stderr, "lumiroll_probe: %s\n", message);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return fail("no command");
    const char* command = argv[1];
    const long argument = argc > 2 ? std::strtol(argv[2], nullptr, 0) : 0;

    if (!std::strcmp(command, "screensaver")) {
        BOOL active = FALSE;
        if (!SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0)) return fail("SPI_GETSCREENSAVEACTIVE");
        std::printf("screensaver %d\n", active ? 1 : 0);
        return 0;
    }
    if (!std::strcmp(command, "set-screensaver")) {
        return SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, argument != 0, nullptr, 0) ? 0 : fail("set");
    }
    if (!std::strcmp(command, "wait-window")) {
        for (long waited = 0; waited <= argument; waited += 50) {
            HWND window = findWindow();
            if (window && IsWindowVisible(window)) return printGeometry(window) ? 0 : fail("geometry");
            Sleep(50);
        }
        return fail("no visible window");
    }

    HWND window = findWindow();
    if (!window) return fail("no window");
    if (!std::strcmp(command, "geometry")) return printGeometry(window) ? 0 : fail("geometry");
    if (!std::strcmp(command, "post-close")) return PostMessageA(window, WM_CLOSE, 0, 0) ? 0 : fail("post");
    if (!std::strcmp(command, "post-key")) {
        return PostMessageA(window, WM_KEYDOWN, static_cast<WPARAM>(argument), 1) ? 0 : fail("post");
    }
    if (!std::strcmp(command, "syscommand")) {
        RECT before;
        GetWindowRect(window, &before);
        if (!PostMessageA(window, WM_SYSCOMMAND, static_cast<WPARAM>(argument), 0)) return fail("post");
        // The show handles it on its next message pump, a frame later at most.
        for (int waited = 0; waited < 5000; waited += 20) {
            RECT now;
            GetWindowRect(window, &now);
            if (now.right - now.left != before.right - before.left || now.bottom - now.top != before.bottom - before.top)
                break;
            Sleep(20);
        }
        Sleep(200);  // let the move that follows the resize settle
        return printGeometry(window) ? 0 : fail("geometry");
    }
    return fail("unknown command");
}
