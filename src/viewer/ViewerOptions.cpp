/*
 * Turns the words after the program's name into ViewerOptions and builds the texts of --help and
 * --version. Two constant tables drive the parsing. Switches store a fixed boolean, and number
 * options read a bounded integer, each into its member through a pointer to member, so
 * parseViewerOptions needs one loop per table and no code per option. The keys' list is put
 * together at compile time from Esc, the show's controls and the window keys, and keyLines lays it
 * out for the usage text with wrapWords.
 */
#include "viewer/ViewerOptions.h"

#include <charconv>
#include <string_view>

#include "show/Show.h"

#ifndef LUMIROLL_VERSION
#error "the build defines LUMIROLL_VERSION"
#endif

namespace lumiroll {
namespace {

// One option that takes a whole number: the member it writes and its inclusive bounds, which
// readNumber checks.
struct NumberOption {
    std::string_view name;
    int32_t ViewerOptions::*field;
    int32_t lowest;
    int32_t highest;
};

// A switch that matches longName, or shortName when that is not empty, and stores value into
// field; --fullscreen and --window share a field with opposite values, so the later of the two on
// the line wins.
struct SwitchOption {
    std::string_view longName;
    std::string_view shortName;
    bool ViewerOptions::*field;
    bool value;
};

constexpr NumberOption numberOptions[] = {
    {"--scale", &ViewerOptions::scale, 1, 8},
    {"--max-fps", &ViewerOptions::maxFps, 0, 1000},
    {"--display", &ViewerOptions::display, 0, 63},
    {"--start-at", &ViewerOptions::startAtMs, 0, Show::lengthMs},
};

constexpr SwitchOption switchOptions[] = {
    {"--help", "-h", &ViewerOptions::help, true},
    {"--version", "", &ViewerOptions::version, true},
    {"--fullscreen", "-f", &ViewerOptions::fullscreen, true},
    {"--window", "-w", &ViewerOptions::fullscreen, false},
    {"--integer-scale", "", &ViewerOptions::integerScale, true},
    {"--no-sound", "", &ViewerOptions::sound, false},
    {"--stats", "", &ViewerOptions::stats, true},
    {"--loop", "", &ViewerOptions::loop, true},
    {"--exit-at-end", "", &ViewerOptions::exitAtEnd, true},
};

constexpr ViewerKeyHelp quitKey[] = {{"Esc", "quit"}};
constexpr ViewerKeyHelp windowKeys[] = {
    {"F11, Alt+Enter", "fullscreen on and off"},
    {"1, 2, 4", "zoom the window to 1x, 2x, 4x"},
    {"F12", "save the frame shown as lumiroll-MMMMMM.png (the show's millisecond) in the current directory"},
};
// Eleven entries in this order, for both --help and the F1 list: Esc, the seven show controls,
// then the three window keys.
constexpr auto keyList = platformKeyList(quitKey, windowKeys);

// Appended to every parse error, so the one line also sends the user to the usage text.
const std::string hint = " (see --help)";

// A whole decimal number in [lowest, highest], nothing else around it.
bool readNumber(std::string_view text, int32_t lowest, int32_t highest, int32_t& value) {
    int32_t number = 0;
    // from_chars takes an optional minus but no plus sign or spaces, and it reports a number too
    // large for int32_t as an error; the end check rejects trailing text such as "3x".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
    if (number < lowest || number > highest) return false;
    value = number;
    return true;
}

}  // namespace

ParsedViewerOptions parseViewerOptions(std::span<const char* const> arguments) {
    ParsedViewerOptions parsed;
    ViewerOptions& options = parsed.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // A null argument counts as an empty word, which matches no option and ends in "unexpected
        // argument ''".
        const std::string_view word = arguments[i] != nullptr ? arguments[i] : "";
        // Only a word that starts with "--" is split at '=': "--scale=3" gives the name "--scale",
        // while "-f=1" stays whole and is rejected as unknown.
        const size_t equals = word.starts_with("--") ? word.find('=') : std::string_view::npos;
        const std::string_view name = word.substr(0, equals);

        bool known = false;
        // The whole table is searched rather than stopping at a match; no long or non-empty short
        // name appears in it twice, so at most one entry fires.
        for (const SwitchOption& option : switchOptions) {
            if (name != option.longName && (option.shortName.empty() || name != option.shortName)) continue;
            if (equals != std::string_view::npos) {
                parsed.error = std::string(name) + " takes no value" + hint;
                return parsed;
            }
            options.*option.field = option.value;
            known = true;
        }
        for (const NumberOption& option : numberOptions) {
            if (name != option.name) continue;
            std::string_view value;
            // Without '=' the next word becomes the value whatever it looks like, and i moves past
            // it, so "--scale -f" fails as a bad number rather than a missing one.
            if (equals != std::string_view::npos) {
                value = word.substr(equals + 1);
            } else if (i + 1 < arguments.size() && arguments[i + 1] != nullptr) {
                value = arguments[++i];
            } else {
                parsed.error = std::string(name) + " needs a number" + hint;
                return parsed;
            }
            // readNumber writes the member only on success; on failure the message quotes the
            // bounds, for example "--scale takes a whole number from 1 to 8, not '9' (see
            // --help)".
            if (!readNumber(value, option.lowest, option.highest, options.*option.field)) {
                parsed.error = std::string(name) + " takes a whole number from " + std::to_string(option.lowest) +
                               " to " + std::to_string(option.highest) + ", not '" + std::string(value) + "'" + hint;
                return parsed;
            }
            known = true;
        }
        // A word starting with '-' is called an option, any other a stray argument; the first such
        // word stops the reading.
        if (!known) {
            parsed.error = (word.starts_with("-") ? "unknown option '" : "unexpected argument '") +
                           std::string(word) + "'" + hint;
            return parsed;
        }
    }
    // Checked only after every word is read, so the pair conflicts in either order; the options
    // read so far stay in parsed with the error.
    if (options.loop && options.exitAtEnd) parsed.error = "--loop and --exit-at-end do not go together" + hint;
    return parsed;
}

std::span<const ViewerKeyHelp> viewerKeys() { return keyList; }

// Splits at single spaces, so a run of spaces yields empty words, which add nothing. For width 4
// and "a bb ccc": "a", then "a bb" (1 + 1 + 2 = 4 fits); "ccc" would make 8, so "a bb" is pushed
// and "ccc" starts the next line, giving {"a bb", "ccc"}.
std::vector<std::string> wrapWords(std::string_view text, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        if (!word.empty()) {
            if (!line.empty()) line += ' ';
            line.append(word);
        }
        // After the last word, end + 1 passes the size and ends the loop; a trailing space leaves
        // nothing behind.
        start = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

namespace {

// The keys' list as --help shows it: keys in a column of 21, what they do wrapped beside them.
std::string keyLines() {
    std::string text;
    for (const ViewerKeyHelp& key : keyList) {
        // Two spaces, a column of 21 and 57 characters of description make lines of at most 80
        // characters.
        const std::vector<std::string> lines = wrapWords(key.what, 57);
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string column = i == 0 ? std::string(key.keys) : "";
            // resize pads the keys with spaces or cuts them to exactly 21; continuation lines get
            // a blank column, so their text lines up under the first line's.
            column.resize(21, ' ');
            text += "  " + column + lines[i] + "\n";
        }
    }
    return text;
}

}  // namespace

std::string viewerUsage(const std::string& program) {
    return "Usage: " + program + " [OPTION]...\n"
           "Plays the show \"Lumiroll?\" with its music, in a window or fullscreen.\n"
           "\n"
           "  -h, --help           print this help and exit\n"
           "      --version        print the version and exit\n"
           "  -f, --fullscreen     start fullscreen, the picture 4:3 between black bars\n"
           "  -w, --window         start in a window (the default)\n"
           "      --scale N        the window's first zoom, 1 to 8 (default 1: 320 x 240)\n"
           "      --integer-scale  fullscreen, enlarge by the largest whole factor that fits\n"
           "      --no-sound       play without music; no sound device is opened\n"
           "      --max-fps N      present at most N frames a second, 0 to 1000 (default 60;\n"
           "                       0: as many as the machine can)\n"
           "      --display N      open on monitor N, counted from 0 (default 0)\n"
           "      --stats          at the end, print frames presented, frame rates and\n"
           "                       processor time per frame\n"
           "      --start-at MS    begin at millisecond MS, 0 to 118000, the music with it\n"
           "                       (the picture as if the show had run from the start)\n"
           "      --loop           at 118000 ms, after the music, start over from 0, for as\n"
           "                       long as the program runs\n"
           "      --exit-at-end    end (status 0) at 118000 ms, after the music\n"
           "\n"
           "Keys:\n" +
           keyLines() +
           "\n"
           "A fault gets one line on standard error. The display going away ends the\n"
           "show; the sound device going away leaves it silent until a device opens\n"
           "again, the music then where the show is. A stop of the machine of more than\n"
           "a second (a suspend, a debugger) counts as a pause: the show goes on from\n"
           "where it was.\n"
           "\n"
           "On Windows, Ctrl+C or Ctrl+Break in the program's console, or the console\n"
           "closing, ends the show as Esc does, with the status Windows gives an end by\n"
           "Ctrl+C (0xC000013A); the session ending ends it as Esc does, status 0.\n"
           "\n"
           "Exit status: 0 after a normal end, 1 when no display could be opened or the\n"
           "display went away, 2 for a bad option. SIGINT, SIGTERM and SIGHUP end the\n"
           "show as Esc does, then the program by that signal: the shell sees 130, 143\n"
           "and 129, as for any end by those signals.\n";
}

// LUMIROLL_VERSION comes from the build; the #error near the top stops a build that does not
// define it.
std::string viewerVersion() { return std::string("Lumiroll? ") + LUMIROLL_VERSION; }

}  // namespace lumiroll
