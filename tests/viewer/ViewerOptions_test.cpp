/*
 * Tests the viewer's command-line parsing, word wrapping, usage text and version string by calling
 * each function directly and checking the fields or text it returns. Parse errors must be one line
 * that names the offending option and mentions --help. The usage text must mention every option
 * and key, including every key of the F1 list, with lines of at most 80 characters.
 */
#include "viewer/ViewerOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lumiroll {
namespace {

// The words exclude the program name: parse({}) is a run with no arguments, and a leading "-h"
// counts as an option.
ParsedViewerOptions parse(std::vector<const char*> words) { return parseViewerOptions(words); }

// Splits on '\n' and drops any text after the last newline, so "a\nbc" gives only {"a"}.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    return out;
}

TEST(ViewerOptions, WordsWrapBetweenWords) {
    // At width 12, "to the start" is exactly 12 characters and fits; adding " of" would make 15,
    // so "of" starts the next line.
    EXPECT_EQ(wrapWords("to the start of the next scene", 12),
              (std::vector<std::string>{"to the start", "of the next", "scene"}));
    // A word longer than the width is kept whole on a line of its own rather than split.
    EXPECT_EQ(wrapWords("lumiroll-MMMMMM.png is long", 8),
              (std::vector<std::string>{"lumiroll-MMMMMM.png", "is long"}));
    // Empty text gives no lines at all, not one empty line.
    EXPECT_EQ(wrapWords("", 8), std::vector<std::string>{});
}

TEST(ViewerOptions, NoArgumentsIsTheShowAsDesigned) {
    const ParsedViewerOptions p = parse({});
    ASSERT_EQ(p.error, "");
    const ViewerOptions& o = p.options;
    EXPECT_FALSE(o.help || o.version || o.fullscreen || o.integerScale || o.stats);
    EXPECT_TRUE(o.sound);
    EXPECT_EQ(o.scale, 1);
    EXPECT_EQ(o.maxFps, 60);
    EXPECT_EQ(o.display, 0);
    EXPECT_EQ(o.startAtMs, 0);
    EXPECT_FALSE(o.loop || o.exitAtEnd);
}

TEST(ViewerOptions, EveryOptionInBothForms) {
    // Mixes short and long names, a value in the next word ("--scale 8") and a value after '='
    // ("--max-fps=0").
    const ParsedViewerOptions p = parse({"-h", "--version", "-f", "--integer-scale", "--no-sound", "--stats",
                                         "--scale", "8", "--max-fps=0", "--display", "1"});
    ASSERT_EQ(p.error, "");
    const ViewerOptions& o = p.options;
    EXPECT_TRUE(o.help && o.version && o.fullscreen && o.integerScale && o.stats);
    EXPECT_FALSE(o.sound);
    EXPECT_EQ(o.scale, 8);
    EXPECT_EQ(o.maxFps, 0);
    EXPECT_EQ(o.display, 1);
    // The last of --fullscreen and --window counts.
    EXPECT_FALSE(parse({"--fullscreen", "-w"}).options.fullscreen);
    EXPECT_TRUE(parse({"--window", "--fullscreen"}).options.fullscreen);
    // 1000 is the highest accepted frame rate; 1001 is rejected below.
    EXPECT_EQ(parse({"--max-fps", "1000", "--scale=1"}).options.maxFps, 1000);
    // The show's controls from the command line.
    const ParsedViewerOptions party = parse({"--start-at", "65433", "--loop"});
    ASSERT_EQ(party.error, "");
    EXPECT_EQ(party.options.startAtMs, 65433);
    EXPECT_TRUE(party.options.loop);
    // 118000 ms is the latest accepted start; 118001 is rejected below.
    EXPECT_EQ(parse({"--start-at=118000", "--exit-at-end"}).options.startAtMs, 118000);
    EXPECT_TRUE(parse({"--exit-at-end"}).options.exitAtEnd);
}

TEST(ViewerOptions, BadInputIsOneLineNamingTheOption) {
    struct Case {
        std::vector<const char*> words;
        std::string named;
    };
    // Covers the bounds (scale 1 to 8, max-fps up to 1000, no negative display or start), values
    // on plain flags, and --loop with --exit-at-end, where the later word is named. An error after
    // --help still counts.
    const Case cases[] = {
        {{"--fullscreeen"}, "--fullscreeen"},
        {{"-x"}, "-x"},
        {{"show.it"}, "show.it"},
        {{"--scale"}, "--scale"},
        {{"--scale", "0"}, "--scale"},
        {{"--scale", "9"}, "--scale"},
        {{"--scale", "2x"}, "--scale"},
        {{"--scale", ""}, "--scale"},
        {{"--scale", "-1"}, "--scale"},
        {{"--max-fps", "1001"}, "--max-fps"},
        {{"--max-fps", "sixty"}, "--max-fps"},
        {{"--max-fps", "99999999999"}, "--max-fps"},
        {{"--display", "-1"}, "--display"},
        {{"--no-sound=1"}, "--no-sound"},
        {{"--help", "--scale=3.5"}, "--scale"},
        {{"--start-at", "-1"}, "--start-at"},
        {{"--start-at", "118001"}, "--start-at"},
        {{"--start-at"}, "--start-at"},
        {{"--loop=yes"}, "--loop"},
        {{"--loop", "--exit-at-end"}, "--exit-at-end"},
    };
    for (const Case& c : cases) {
        const ParsedViewerOptions p = parse(c.words);
        SCOPED_TRACE(c.named);
        EXPECT_NE(p.error.find(c.named), std::string::npos) << p.error;
        EXPECT_NE(p.error.find("--help"), std::string::npos) << p.error;
        EXPECT_EQ(p.error.find('\n'), std::string::npos) << p.error;
    }
}

TEST(ViewerOptions, UsageListsEveryOptionKeyAndStatus) {
    const std::string usage = viewerUsage("lumiroll");
    for (const char* word : {"--help", "--version", "--fullscreen", "--window", "--scale", "--integer-scale",
                             "--no-sound", "--max-fps", "--display", "--stats", "--start-at", "--loop",
                             "--exit-at-end", "Esc", "F11", "Alt+Enter", "F12", "Space", "Left, Right", "Shift",
                             "Page Up", "Page Down", "Home", "M ", "F1", "Exit status"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    // rfind(prefix, 0) == 0 holds only when the text begins with the prefix.
    EXPECT_EQ(usage.rfind("Usage: lumiroll ", 0), 0u);
    for (const std::string& line : lines(usage)) EXPECT_LE(line.size(), 80u) << line;
    // The list over the picture (F1) is the same list.
    for (const ViewerKeyHelp& key : viewerKeys()) EXPECT_NE(usage.find(key.keys), std::string::npos) << key.keys;
    // "Lumiroll? " and a version of three numbers.
    const std::string version = viewerVersion();
    ASSERT_EQ(version.rfind("Lumiroll? ", 0), 0u) << version;
    // Skips the 10 characters of "Lumiroll? "; a number such as "1.2.3" has two dots and only
    // digits and dots, so it passes.
    const std::string number = version.substr(10);
    EXPECT_EQ(std::count(number.begin(), number.end(), '.'), 2) << version;
    EXPECT_EQ(number.find_first_not_of("0123456789."), std::string::npos) << version;
}

}  // namespace
}  // namespace lumiroll
