// lumiroll-capture: renders the show on a virtual clock to frames, hashes, music and video.
#include <string>
#include <vector>

#include "capture/Capture.h"

int main(int argc, char** argv) {
    return lumiroll::runCapture(std::vector<std::string>(argv + 1, argv + argc));
}
