#pragma once
#include "platform/AudioDevice.h"

namespace lumiroll {

// The Linux program from its command line to its exit status, sound going to `audioDevice`
// (the program's own SDL device; a probe may put one of its own in between). A quit signal
// ends the show as Esc does, and then the process by that signal.
int runLinuxProgram(int argc, char** argv, AudioDevice& audioDevice);

}  // namespace lumiroll
