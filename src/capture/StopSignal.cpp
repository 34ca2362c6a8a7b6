#include "capture/StopSignal.h"

#include <signal.h>
#include <unistd.h>

namespace lumiroll {
namespace {

constexpr int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t caught = 0;

void onStopSignal(int signal) {
    caught = signal;
    // Whichever comes next ends the tool at once.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (const int s : stopSignals) sigaction(s, &byDefault, nullptr);
}

}  // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    // One at a time: the handler's resetting is not raced by another stop signal.
    sigemptyset(&action.sa_mask);
    for (const int s : stopSignals) sigaddset(&action.sa_mask, s);
    // No SA_RESTART: a blocked write or wait returns EINTR, and the loop sees the request.
    action.sa_flags = 0;
    for (const int s : stopSignals) sigaction(s, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

int stopSignal() { return caught; }

void endBySignal(int s) {
    signal(s, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, s);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(s);
    _exit(128 + s);
}

}  // namespace lumiroll
