#pragma once
#include <string>
#include <vector>

namespace lumiroll {

// The capture tool: checks the command line and every output place first (status 2 and one
// line on standard error, nothing written), then renders the show and writes what was asked
// for (status 1 when writing fails, 0 when done).
int runCapture(const std::vector<std::string>& arguments);

}  // namespace lumiroll
