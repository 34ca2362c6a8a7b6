#include "platform/win32/ConsoleControl.h"

namespace lumiroll {

namespace {

HANDLE requested = nullptr;

BOOL WINAPI handleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
    // A second one while the show is ending: the default handling ends the process at once.
    if (WaitForSingleObject(requested, 0) == WAIT_OBJECT_0) return FALSE;
    SetEvent(requested);
    // Windows ends the process as soon as this returns from the console's closing: the frame
    // loop's shutdown gets the time the system allows, and ends the process itself.
    if (event == CTRL_CLOSE_EVENT) Sleep(INFINITE);
    return TRUE;
}

}  // namespace

void ConsoleControl::install() {
    if (requested != nullptr) return;
    requested = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (requested != nullptr) SetConsoleCtrlHandler(handleControl, TRUE);
}

HANDLE ConsoleControl::quitEvent() { return requested; }

bool ConsoleControl::happened() { return requested != nullptr && WaitForSingleObject(requested, 0) == WAIT_OBJECT_0; }

}  // namespace lumiroll
