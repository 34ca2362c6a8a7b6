/*
 * Desktop entry point: runs the Linux program with an SDL audio device.
 */
#include "platform/sdl/LinuxProgram.h"
#include "platform/sdl/SdlAudioDevice.h"

int main(int argc, char** argv) {
    lumiroll::SdlAudioDevice audioDevice;
    return lumiroll::runLinuxProgram(argc, argv, audioDevice);
}
