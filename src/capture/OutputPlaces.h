#pragma once
#include <string>

namespace lumiroll {

// Why files cannot be written into `file`'s directory, or empty when they can.
std::string fileProblem(const std::string& file);
// Why `dir` cannot be created (with its missing parents) or written, or empty when it can.
// Checks only; nothing is created.
std::string directoryProblem(const std::string& dir);
// Creates `dir` and its missing parents; false with `error`.
bool makeDirectories(const std::string& dir, std::string& error);

}  // namespace lumiroll
