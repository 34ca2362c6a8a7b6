#include "viewer/ViewerOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lumiroll {
namespace {

ParsedViewerOptions parse(std::vector<const char*> words) { return parseViewerOptions(words); }

TEST(ViewerOptions, NoArgumentsIsTheShowAsDesigned) {
    const ParsedViewerOptions p = parse({});
    ASSERT_EQ(p.error, "");
    const ViewerOptions& o = p.options;
    EXPECT_FALSE(o.help || o.version || o.fullscreen || o.integerScale || o.stats);
    EXPECT_TRUE(o.sound);
    EXPECT_EQ(o.scale, 1);
    EXPECT_EQ(o.maxFps, 60);
    EXPECT_EQ(o.display, 0);
}

TEST(ViewerOptions, EveryOptionInBothForms) {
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
    EXPECT_EQ(parse({"--max-fps", "1000", "--scale=1"}).options.maxFps, 1000);
}

TEST(ViewerOptions, BadInputIsOneLineNamingTheOption) {
    struct Case {
        std::vector<const char*> words;
        std::string named;
    };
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
                             "--no-sound", "--max-fps", "--display", "--stats", "Esc", "F11", "Alt+Enter", "F12",
                             "Exit status"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    EXPECT_EQ(usage.rfind("Usage: lumiroll ", 0), 0u);
    // "Lumiroll? " and a version of three numbers.
    const std::string version = viewerVersion();
    ASSERT_EQ(version.rfind("Lumiroll? ", 0), 0u) << version;
    const std::string number = version.substr(10);
    EXPECT_EQ(std::count(number.begin(), number.end(), '.'), 2) << version;
    EXPECT_EQ(number.find_first_not_of("0123456789."), std::string::npos) << version;
}

}  // namespace
}  // namespace lumiroll
