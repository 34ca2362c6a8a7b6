#pragma once
#include <cstdint>
#include <string>

namespace lumiroll {

// "lumiroll-MMMMMM.png": the show's millisecond, at least six digits.
std::string screenshotName(int32_t showMs);

// Writes the 320 x 240 frame, exact, as that file in the current directory. The file appears
// whole or not at all: it is written under a temporary name and renamed. False, with the
// reason in `error`, when it could not be written.
bool saveScreenshot(const uint32_t* frame, int32_t width, int32_t height, int32_t showMs, std::string& name,
                    std::string& error);

}  // namespace lumiroll
