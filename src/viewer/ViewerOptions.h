#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumiroll {

// How the viewer was asked to run. The defaults are the show as designed, but for the cap of
// 60 presented frames a second.
struct ViewerOptions {
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    int32_t scale = 1;  // the first window's zoom: a client area of 320 x 240 times this
    bool integerScale = false;
    bool sound = true;
    int32_t maxFps = 60;  // 0: present as fast as the machine goes
    int32_t display = 0;  // the monitor, numbered from 0
    bool stats = false;
    int32_t startAtMs = 0;   // the show begins at this millisecond
    bool loop = false;       // at the show's length, start over from 0
    bool exitAtEnd = false;  // at the show's length, end the program
};

struct ParsedViewerOptions {
    ViewerOptions options;
    std::string error;  // empty when the command line was good; else one line naming the option
};

// Reads the arguments that follow the program's name. Both "--scale 3" and "--scale=3" work;
// the first bad word ends the reading with an error.
ParsedViewerOptions parseViewerOptions(std::span<const char* const> arguments);

// The text of --help, for a program called `program`.
std::string viewerUsage(const std::string& program);

// One line of the keys' list, in --help and over the picture (F1).
struct ViewerKeyHelp {
    std::string_view keys;
    std::string_view what;
};
std::span<const ViewerKeyHelp> viewerKeys();

// `text` broken between words into lines of at most `width` characters (a longer word gets a
// line of its own).
std::vector<std::string> wrapWords(std::string_view text, size_t width);

// "Lumiroll? 1.0.0": the name and the version the build was given.
std::string viewerVersion();

// Exit statuses of the programs.
constexpr int exitNormal = 0;
constexpr int exitNoDisplay = 1;
constexpr int exitBadOption = 2;

}  // namespace lumiroll
