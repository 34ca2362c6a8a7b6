#pragma once

namespace lumiroll {

// SIGINT, SIGTERM and SIGHUP end the program the way Esc does: the handler only notes the
// signal, the display's pump answers quit, and after the ordinary shutdown the program ends by
// the same signal, so that the shell sees 128 + its number. A second signal meanwhile ends the
// program at once, as it would have without the handler.
void catchQuitSignals();
// The signal that asked to quit, or 0.
int quitSignal();
// Ends the process by the signal that asked to quit, with its default action; returns only
// when there was none.
void endByQuitSignal();

}  // namespace lumiroll
