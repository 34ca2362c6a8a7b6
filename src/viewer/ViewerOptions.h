#pragma once
#include <algorithm>
#include <array>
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
// The desktop programs' keys: Esc, the show's controls, then the window's own.
std::span<const ViewerKeyHelp> viewerKeys();

// The keys that steer the show itself, the same on every platform (Space to F1).
inline constexpr ViewerKeyHelp showControlKeys[] = {
    {"Space", "pause, and go on"},
    {"Left, Right", "5 s back or on; with Shift 1 s"},
    {"Page Up", "to the start of this scene, or of the one before within its first second"},
    {"Page Down", "to the start of the next scene"},
    {"Home", "to the start of the show"},
    {"M", "music off and on"},
    {"F1", "this list of keys; any key hides it"},
};

// A platform's list of keys, made at compile time: `before`, the show's controls, `after`.
template <size_t Before, size_t After>
constexpr auto platformKeyList(const ViewerKeyHelp (&before)[Before], const ViewerKeyHelp (&after)[After]) {
    std::array<ViewerKeyHelp, Before + std::size(showControlKeys) + After> list{};
    auto out = std::copy(std::begin(before), std::end(before), list.begin());
    out = std::copy(std::begin(showControlKeys), std::end(showControlKeys), out);
    std::copy(std::begin(after), std::end(after), out);
    return list;
}
// The same without keys before the show's controls.
template <size_t After>
constexpr auto platformKeyList(const ViewerKeyHelp (&after)[After]) {
    std::array<ViewerKeyHelp, std::size(showControlKeys) + After> list{};
    auto out = std::copy(std::begin(showControlKeys), std::end(showControlKeys), list.begin());
    std::copy(std::begin(after), std::end(after), out);
    return list;
}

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
