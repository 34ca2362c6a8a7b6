#include "platform/win32/ParentConsole.h"

#include <windows.h>

#include <cstdio>

namespace lumiroll {

namespace {

// A file or a pipe given by whoever started us (a redirection, a test, Wine run from a shell).
bool redirected(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    const DWORD type = GetFileType(handle);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

bool usable(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

ParentConsole::ParentConsole() {
    const bool outputRedirected = redirected(STD_OUTPUT_HANDLE);
    const bool errorRedirected = redirected(STD_ERROR_HANDLE);
    // A GUI program gets no console of its own. The C library found no standard streams at
    // start-up unless they were redirected; the others are opened on the parent's console.
    // Attached even when both are redirected: Ctrl+C and the console's closing reach only the
    // programs attached to it (ConsoleControl).
    bool attached = false;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!outputRedirected) std::freopen("CONOUT$", "w", stdout);
        if (!errorRedirected) std::freopen("CONOUT$", "w", stderr);
        attached = true;
    }
    // Wine run from a terminal hands the terminal over as a console of the program's own.
    connected = outputRedirected || attached || usable(STD_OUTPUT_HANDLE);
}

void ParentConsole::tell(const std::string& text, bool error) const {
    if (connected) {
        std::FILE* stream = error ? stderr : stdout;
        std::fputs(text.c_str(), stream);
        std::fflush(stream);
        return;
    }
    // The text may hold the user's own words, which are UTF-8. A box needs no final line break.
    std::string lines = text;
    while (!lines.empty() && lines.back() == '\n') lines.pop_back();
    std::wstring wide(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, lines.c_str(), -1, nullptr, 0)), L'\0');
    if (!wide.empty()) MultiByteToWideChar(CP_UTF8, 0, lines.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    MessageBoxW(nullptr, wide.c_str(), L"Lumiroll?", MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace lumiroll
