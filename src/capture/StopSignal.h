#pragma once

namespace lumiroll {

// SIGINT, SIGTERM and SIGHUP ask the capture to stop: the handler only notes the signal, and
// the loops that wait or write look at it. All three are then reset, so that a second one
// ends the tool at once. SIGPIPE is ignored: a reader that went away gives EPIPE, reported.
void catchStopSignals();
// The signal that asked to stop, or 0.
int stopSignal();
// Ends the process by `signal` with its default action, as the shell expects (status 128 + N).
[[noreturn]] void endBySignal(int signal);

}  // namespace lumiroll
