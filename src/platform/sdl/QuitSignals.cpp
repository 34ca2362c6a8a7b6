#include "platform/sdl/QuitSignals.h"

#include <signal.h>

namespace lumiroll {

namespace {

constexpr int quitSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t caught = 0;

void setAction(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int signal : quitSignals) sigaction(signal, &action, nullptr);
}

// Only what is safe in a handler: a flag, and the default action back for the next signal.
void onQuitSignal(int signal) {
    if (caught == 0) caught = signal;
    setAction(SIG_DFL);
}

}  // namespace

void catchQuitSignals() { setAction(onQuitSignal); }

int quitSignal() { return caught; }

void endByQuitSignal() {
    const int signal = caught;
    if (signal == 0) return;
    setAction(SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}

}  // namespace lumiroll
