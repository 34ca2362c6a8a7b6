#include "capture/StopSignal.h"

#include <signal.h>
#include <unistd.h>

#include <initializer_list>

namespace lumiroll {
namespace {

volatile sig_atomic_t caught = 0;

void onStopSignal(int signal) { caught = signal; }

}  // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocked write or wait returns EINTR, and the loop sees the request.
    action.sa_flags = SA_RESETHAND;
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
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
