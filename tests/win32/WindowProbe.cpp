// lumiroll_probe.exe: looks at and pokes the running show's window from outside, the way the
// desktop would, for the tests under Wine. One command per run; prints what it found.
//   wait-window MS       wait for the visible window, then print its geometry
//   geometry             "outer X Y W H client X Y W H screen W H" (client origin on screen)
//   post-close           post WM_CLOSE
//   post-key VK          post WM_KEYDOWN with this virtual key
//   syscommand ID        post WM_SYSCOMMAND ID, wait until the outer size changes, print geometry
//   screensaver          "screensaver 0|1" (SPI_GETSCREENSAVEACTIVE)
//   set-screensaver 0|1  SPI_SETSCREENSAVEACTIVE, not written to the profile
//   cursor               "cursor shown|hidden": the cursor of the window that has the focus
//   detached SECONDS COMMAND
//                        run COMMAND as the desktop would (no console, no standard handles);
//                        print "message box" if it shows one titled Lumiroll? within SECONDS,
//                        then close its window and print "exit STATUS"
//   console-run COMMAND  run COMMAND on this probe's console, with the probe's standard handles,
//                        as cmd.exe runs a program; print "exit STATUS" (hexadecimal) once it ended
//   end-session [1]      send WM_QUERYENDSESSION and WM_ENDSESSION as a logoff does; with 1, end
//                        the show's process the moment the second is handled, as Windows may
//   minimise, restore    post WM_SYSCOMMAND SC_MINIMIZE or SC_RESTORE, wait until it took effect
//   dpi-changed DPI X Y  send WM_DPICHANGED as Windows does when the window moves to a monitor
//                        of another scale: the new DPI, and the window's rectangle scaled from
//                        96 DPI to it, at X, Y; print "suggested X Y W H", then the geometry
//   message-box COMMAND  run COMMAND as the desktop would, with no console and no standard
//                        handles; print the texts of the message box titled Lumiroll? that it
//                        shows and "show window" if the show's window is there beside it, press
//                        the box's button, then print "exit STATUS"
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

// The texts of the message box's static controls (the message; the icon has none), one a line.
BOOL CALLBACK printText(HWND control, LPARAM) {
    char name[32];
    char text[4096];
    if (GetClassNameA(control, name, sizeof(name)) && !lstrcmpiA(name, "Static") &&
        GetWindowTextA(control, text, sizeof(text)) > 0)
        std::printf("%s\n", text);
    return TRUE;
}

int fail(const char* message) {
    std::fprintf(stderr, "lumiroll_probe: %s\n", message);
    return 2;
}

// Starts COMMAND as the desktop would: no console and no standard handles.
bool startDetached(char* commandLine, PROCESS_INFORMATION& process) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    return CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                          &startup, &process) != 0;
}

// The message box titled Lumiroll? once the process shows one within `ms`; null if the
// process ends or the time runs out first.
HWND waitForMessageBox(HANDLE process, long ms) {
    for (long waited = 0; waited < ms; waited += 50) {
        if (WaitForSingleObject(process, 50) == WAIT_OBJECT_0) return nullptr;
        if (const HWND box = FindWindowA("#32770", title)) return box;
    }
    return nullptr;
}

// The process's exit status once it has ended within `ms`; false, and the process ended by
// force, if it is still running then.
bool waitForExit(HANDLE process, DWORD ms, DWORD& status) {
    if (WaitForSingleObject(process, ms) != WAIT_OBJECT_0) {
        TerminateProcess(process, 1);
        return false;
    }
    return GetExitCodeProcess(process, &status) != 0;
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

    if (!std::strcmp(command, "message-box")) {
        PROCESS_INFORMATION process{};
        if (argc < 3 || !startDetached(argv[2], process)) return fail("could not start the program");
        const HWND box = waitForMessageBox(process.hProcess, 30000);
        if (box) {
            EnumChildWindows(box, printText, 0);
            if (findWindow()) std::printf("show window\n");
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
        DWORD status = 0;
        if (!waitForExit(process.hProcess, 30000, status)) return fail("still running 30 s after the box");
        std::printf("exit %lu\n", status);
        return box ? 0 : fail("no message box");
    }
    if (!std::strcmp(command, "detached")) {
        PROCESS_INFORMATION process{};
        if (argc < 4 || !startDetached(argv[3], process)) return fail("could not start the program");
        if (const HWND box = waitForMessageBox(process.hProcess, argument * 1000)) {
            std::printf("message box\n");
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
        if (const HWND window = findWindow()) PostMessageA(window, WM_CLOSE, 0, 0);
        DWORD status = 0;
        if (!waitForExit(process.hProcess, 30000, status)) return fail("still running 30 s after WM_CLOSE");
        std::printf("exit %lu\n", status);
        return 0;
    }
    if (!std::strcmp(command, "console-run")) {
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION process{};
        if (argc < 3 ||
            !CreateProcessA(nullptr, argv[2], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
            return fail("could not start the program");
        DWORD status = 0;
        if (!waitForExit(process.hProcess, 120000, status)) return fail("still running after 120 s");
        std::printf("exit 0x%lX\n", status);
        return 0;
    }
    if (!std::strcmp(command, "cursor")) {
        CURSORINFO cursor{};
        cursor.cbSize = sizeof(cursor);
        if (!GetCursorInfo(&cursor)) return fail("GetCursorInfo");
        std::printf("cursor %s\n", (cursor.flags & CURSOR_SHOWING) && cursor.hCursor ? "shown" : "hidden");
        return 0;
    }

    HWND window = findWindow();
    if (!window) return fail("no window");
    if (!std::strcmp(command, "geometry")) return printGeometry(window) ? 0 : fail("geometry");
    if (!std::strcmp(command, "post-close")) return PostMessageA(window, WM_CLOSE, 0, 0) ? 0 : fail("post");
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (!std::strcmp(command, "end-session")) {
        const HANDLE process = OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, processId);
        if (!process) return fail("OpenProcess");
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &answer))
            return fail("WM_QUERYENDSESSION");
        std::printf("query %lu\n", static_cast<unsigned long>(answer));
        if (!SendMessageTimeoutA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &answer))
            return fail("WM_ENDSESSION");
        if (argument == 1 && !TerminateProcess(process, 1)) return fail("TerminateProcess");
        std::printf("ended\n");
        return 0;
    }
    if (!std::strcmp(command, "minimise") || !std::strcmp(command, "restore")) {
        const bool minimise = command[0] == 'm';
        if (!PostMessageA(window, WM_SYSCOMMAND, minimise ? SC_MINIMIZE : SC_RESTORE, 0)) return fail("post");
        for (int waited = 0; waited < 5000; waited += 20) {
            if ((IsIconic(window) != 0) == minimise) return 0;
            Sleep(20);
        }
        return fail("the window did not change");
    }
    if (!std::strcmp(command, "dpi-changed")) {
        if (argc < 5) return fail("dpi-changed DPI X Y");
        RECT outer;
        GetWindowRect(window, &outer);
        const int x = std::atoi(argv[3]);
        const int y = std::atoi(argv[4]);
        const int dpi = static_cast<int>(argument);
        const RECT suggested{x, y, x + MulDiv(outer.right - outer.left, dpi, 96),
                             y + MulDiv(outer.bottom - outer.top, dpi, 96)};
        // The rectangle goes by pointer, which is not carried to another process: it is written
        // into the show's own memory.
        const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
        if (!process) return fail("OpenProcess");
        void* remote = VirtualAllocEx(process, nullptr, sizeof(suggested), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!remote || !WriteProcessMemory(process, remote, &suggested, sizeof(suggested), nullptr))
            return fail("could not write the rectangle into the show");
        DWORD_PTR answer = 0;
        const bool sent = SendMessageTimeoutA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                                              reinterpret_cast<LPARAM>(remote), SMTO_NORMAL, 10000, &answer) != 0;
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
        if (!sent) return fail("WM_DPICHANGED");
        Sleep(200);  // let the desktop's side of the move settle
        std::printf("suggested %ld %ld %ld %ld\n", suggested.left, suggested.top, suggested.right - suggested.left,
                    suggested.bottom - suggested.top);
        return printGeometry(window) ? 0 : fail("geometry");
    }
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
