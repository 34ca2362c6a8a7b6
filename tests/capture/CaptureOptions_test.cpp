/*
 * Checks parseCaptureOptions, which turns argument strings into filled options or a one-line
 * error, and the frame clock that maps frame numbers to milliseconds. The tests cover defaults,
 * both the "--name value" and "--name=value" forms, inclusive bounds, and how --from, --to,
 * --duration and --select depend on one another. Every refusal must name the option or the value
 * at fault. frameCount is compared against a direct count of the frames whose rounded-down time k
 * * 1000 / fps lies within the duration.
 */
#include "capture/CaptureOptions.h"

#include <gtest/gtest.h>

#include "show/FrameClock.h"

namespace lumiroll {
namespace {

TEST(CaptureOptions, DefaultsAndBothValueForms) {
    // Naming one output is enough; every other field keeps its default.
    ParsedOptions p = parseCaptureOptions({"--hashes", "-"});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->fps, 60);
    EXPECT_EQ(p.options->durationMs, 100000);
    EXPECT_EQ(p.options->scale, 3);
    EXPECT_FALSE(p.options->quiet);

    // A zero duration is accepted, since frame 0 still exists. --select keeps repeated frames as
    // given.
    p = parseCaptureOptions({"--fps=144", "--duration", "0", "--frames=out", "--select", "0,0", "--quiet"});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->fps, 144);
    EXPECT_EQ(p.options->durationMs, 0);
    EXPECT_EQ(p.options->framesDir, "out");
    EXPECT_EQ(p.options->select, (std::vector<int64_t>{0, 0}));
    EXPECT_TRUE(p.options->quiet);

    // --help and --version need nothing else to do.
    for (const char* alone : {"--help", "--version"}) {
        // Each of these is accepted with no output named, and sets only its own flag.
        p = parseCaptureOptions({alone});
        ASSERT_TRUE(p.options) << alone << ": " << p.error;
        EXPECT_EQ(p.options->help, std::string(alone) == "--help");
        EXPECT_EQ(p.options->version, std::string(alone) == "--version");
    }
}

TEST(CaptureOptions, FromToAndSize) {
    // --to fills durationMs: it gives the end time, not a length counted from --from.
    ParsedOptions p = parseCaptureOptions({"--from", "1000", "--to=2000", "--video", "v.mp4", "--size", "1920x1080"});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->fromMs, 1000);
    EXPECT_EQ(p.options->durationMs, 2000);
    EXPECT_EQ(p.options->videoWidth, 1920);
    EXPECT_EQ(p.options->videoHeight, 1080);
    // One frame is enough; --from alone runs to the default end.
    EXPECT_TRUE(parseCaptureOptions({"--hashes", "-", "--from", "2000", "--to", "2000"}).options);
    // --from alone keeps the default end of 100000 ms.
    p = parseCaptureOptions({"--hashes", "-", "--from", "99000"});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->durationMs, 100000);
    // Frame numbers stay those of a full run. At 60 fps frame 60 is at 1000 ms, the first frame
    // from 1000, so it can be selected.
    EXPECT_TRUE(parseCaptureOptions({"--frames", "d", "--from", "1000", "--select", "60"}).options);
}

TEST(CaptureOptions, BoundsAreInclusive) {
    // Both ends of the rate range, 1 and 1000, are accepted.
    for (const char* fps : {"1", "1000"}) EXPECT_TRUE(parseCaptureOptions({"--fps", fps, "--hashes", "-"}).options);
    // The duration may reach the largest 32-bit signed value; one more is refused.
    EXPECT_TRUE(parseCaptureOptions({"--duration", "2147483647", "--hashes", "-"}).options);
    EXPECT_FALSE(parseCaptureOptions({"--duration", "2147483648", "--hashes", "-"}).options);
    // The last frame of the default show is 6000 (at 100000 ms); 6001 is past it.
    EXPECT_TRUE(parseCaptureOptions({"--frames", "d", "--select", "6000"}).options);
    // The error quotes the frame that lies past the end.
    const ParsedOptions past = parseCaptureOptions({"--frames", "d", "--select", "5,6001"});
    EXPECT_FALSE(past.options);
    EXPECT_NE(past.error.find("6001"), std::string::npos) << past.error;
}

TEST(CaptureOptions, RefusalsNameTheOption) {
    // Each case pairs the arguments with the text its error must contain: usually the option, or
    // the stray word.
    struct Case {
        std::vector<std::string> arguments;
        const char* named;
    };
    // The cases cover unknown options, stray words, and numbers that are not integers, empty, out
    // of range or overflowing. They also cover a value missing at the end, flags given a value,
    // and --to together with --duration. Others put --from after --to, past the default end, or
    // with no frame before --to, select a frame before the first in range, or give --size with
    // --scale or in rejected shapes.
    const Case cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"stray", "--hashes", "-"}, "stray"},
        {{"--fps", "sixty", "--hashes", "-"}, "--fps"},
        {{"--fps", "", "--hashes", "-"}, "--fps"},
        {{"--fps", "30.5", "--hashes", "-"}, "--fps"},
        {{"--fps", "0", "--hashes", "-"}, "--fps"},
        {{"--fps", "1001", "--hashes", "-"}, "--fps"},
        {{"--fps", "99999999999999", "--hashes", "-"}, "--fps"},
        {{"--hashes", "-", "--fps"}, "--fps"},
        {{"--duration", "-1", "--hashes", "-"}, "--duration"},
        {{"--duration", "1e5", "--hashes", "-"}, "--duration"},
        {{"--scale", "0", "--hashes", "-"}, "--scale"},
        {{"--select", "1,,2", "--frames", "d"}, "--select"},
        {{"--select", "-3", "--frames", "d"}, "--select"},
        {{"--select", "3"}, "--select"},
        {{"--quiet=yes", "--hashes", "-"}, "--quiet"},
        {{"--version=2"}, "--version"},
        {{"--frames", "d", "--duration", "1000", "--select", "61"}, "--select"},  // 61 frames: 0 to 60
        {{"--hashes", "-", "--to", "5000", "--duration", "5000"}, "--to"},
        {{"--hashes", "-", "--from", "-1"}, "--from"},
        {{"--hashes", "-", "--from", "5001", "--to", "5000"}, "--from"},
        {{"--hashes", "-", "--from", "100001"}, "--from"},                       // after the default end
        {{"--hashes", "-", "--fps", "1", "--from", "1001", "--to", "1999"}, "--from"},  // no frame between
        {{"--frames", "d", "--from", "1000", "--select", "59"}, "--select"},     // frame 60 comes first
        {{"--video", "v.mp4", "--size", "1920x1080", "--scale", "3"}, "--size"},
        {{"--video", "v.mp4", "--size", "1920"}, "--size"},
        {{"--video", "v.mp4", "--size", "1920x-2"}, "--size"},
        {{"--video", "v.mp4", "--size", "319x240"}, "--size"},
        {{"--video", "v.mp4", "--size", "7682x4320"}, "--size"},
        {{"--video", "v.mp4", "--size", "1921x1080"}, "--size"},
    };
    for (const Case& c : cases) {
        const ParsedOptions p = parseCaptureOptions(c.arguments);
        EXPECT_FALSE(p.options) << c.named;
        EXPECT_NE(p.error.find(c.named), std::string::npos) << p.error;
        // Every refusal fits on one line.
        EXPECT_EQ(p.error.find('\n'), std::string::npos) << p.error;
    }
    // With no output chosen there is nothing to run, and that is an error too.
    EXPECT_NE(parseCaptureOptions({}).error.find("nothing to do"), std::string::npos);
}

TEST(FrameClock, FrameTimesAndCountsAtAwkwardRates) {
    for (const int32_t fps : {7, 30, 60, 144, 1000}) {
        for (const int32_t duration : {0, 1, 142, 999, 1000, 12345, 100000}) {
            int64_t count = 0;
            while ((count * 1000) / fps <= duration) ++count;  // by definition
            // At 7 fps and 142 ms, frames 0 and 1 (at 0 and 142 ms) fit and frame 2 (285 ms) does
            // not, so the count is 2.
            EXPECT_EQ(frameCount(duration, fps), count) << fps << " fps, " << duration << " ms";
        }
    }
    // Times round down: frame 1 at 7 fps is 1000 / 7 = 142.857, so 142 ms.
    EXPECT_EQ(frameTimeMs(1, 7), 142);
    EXPECT_EQ(frameTimeMs(7, 7), 1000);
    EXPECT_EQ(frameTimeMs(1, 144), 6);
    EXPECT_EQ(frameTimeMs(143, 144), 993);
    EXPECT_EQ(frameTimeMs(6000, 60), 100000);
    // The default show has 6001 frames at 60 fps, numbered 0 to 6000, the last exactly at 100000
    // ms.
    EXPECT_EQ(frameCount(100000, 60), 6001);
    // The largest duration at 1000 fps gives 2^31 frames, one past the 32-bit signed range, so the
    // count needs a wider type.
    EXPECT_EQ(frameCount(2147483647, 1000), 2147483648);
}

}  // namespace
}  // namespace lumiroll
