#pragma once
#include "platform/AudioDevice.h"

namespace lumiroll {

// The whole Windows program on the given sound device: the command line, the show in its
// window, and the exit status. WinMain runs it on waveOut; a test may run it on another device.
int runWindowsProgram(AudioDevice& audioDevice);

}  // namespace lumiroll
