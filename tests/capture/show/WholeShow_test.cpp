// The whole show at 60 fps, as the default capture renders it: the same bytes every run, and
// the golden frames of tests/golden/ unchanged.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>

#include "ToolRun.h"
#include "capture/FrameHash.h"
#include "capture/PngFile.h"

namespace lumiroll {
namespace {

// One usable line of hashes.txt, with the frame number taken from its leading integer.
struct GoldenFrame {
    int64_t k;
    std::string line;  // "k t_k crc32" as recorded
};

// Skips empty lines and those starting with '#'; stoll reads the frame number from the start of
// every other line and throws if there is none.
std::vector<GoldenFrame> goldenFrames() {
    std::vector<GoldenFrame> frames;
    for (const std::string& line : lines(readText(std::string(LUMIROLL_GOLDEN_DIR) + "/hashes.txt"))) {
        if (line.empty() || line[0] == '#') continue;
        frames.push_back({std::stoll(line), line});
    }
    return frames;
}

// Pads the frame number to six digits, so k=42 with suffix ".diff" gives "frame_000042.diff.png".
std::string frameName(int64_t k, const char* suffix) {
    char name[48];
    std::snprintf(name, sizeof name, "frame_%06lld%s.png", static_cast<long long>(k), suffix);
    return name;
}

class WholeShow : public ::testing::Test {
protected:
    // Two full runs: one with hashes only, one that also writes the golden frames' PNGs.
    static void SetUpTestSuite() {
        // Reset in TearDownTestSuite, so the directory holding both runs' output is removed once
        // every test has finished.
        dir = std::make_unique<TempDir>();
        golden = goldenFrames();
        std::string select;
        for (const GoldenFrame& g : golden) {
            if (!select.empty()) select += ',';
            select += std::to_string(g.k);
        }
        // The first run only hashes, while the second also writes the selected frames; comparing
        // their hash files shows that writing PNGs and selecting frames leave the rendering
        // unchanged.
        const ToolResult first = runTool({"--hashes", *dir / "first.txt", "--quiet"});
        const ToolResult second =
            runTool({"--hashes", *dir / "second.txt", "--frames", *dir / "frames", "--select", select, "--quiet"});
        // Failures are gathered into runErrors instead of asserted, so that SetUp can report them
        // in each test.
        for (const ToolResult* run : {&first, &second})
            if (run->status != 0) runErrors += "status " + std::to_string(run->status) + ": " + run->err;
        // The line at index k is frame k, which the other tests rely on when they index hashes by
        // frame number.
        hashes = lines(readText(*dir / "first.txt"));
    }
    // A failure in the suite's set-up would only skip the tests, so each test checks it.
    void SetUp() override { ASSERT_EQ(runErrors, "") << "the capture runs failed"; }
    static void TearDownTestSuite() { dir.reset(); }

    static std::unique_ptr<TempDir> dir;
    static std::vector<GoldenFrame> golden;
    static std::vector<std::string> hashes;
    static std::string runErrors;
};
std::unique_ptr<TempDir> WholeShow::dir;
std::vector<GoldenFrame> WholeShow::golden;
std::vector<std::string> WholeShow::hashes;
std::string WholeShow::runErrors;

TEST_F(WholeShow, EveryFrameHashesTheSameInEveryRun) {
    // 6001 lines cover frames 0 to 6000 inclusive; the last is frame 6000 at 6000 * 1000 / 60 =
    // 100000 ms.
    ASSERT_EQ(hashes.size(), 6001u);
    EXPECT_EQ(hashes.back().substr(0, 12), "6000 100000 ");
    EXPECT_EQ(readText(*dir / "first.txt"), readText(*dir / "second.txt"));
}

TEST_F(WholeShow, SelectedFramesAreThoseOfTheFullRun) {
    ASSERT_FALSE(golden.empty()) << "no golden frames in " << LUMIROLL_GOLDEN_DIR;
    std::vector<std::string> expectedNames;
    for (const GoldenFrame& g : golden) expectedNames.push_back(frameName(g.k, ""));
    EXPECT_EQ(listDir(*dir / "frames"), expectedNames);
    for (const GoldenFrame& g : golden) {
        Image image;
        std::string error;
        ASSERT_TRUE(readPng(*dir / "frames/" + frameName(g.k, ""), image, error)) << error;
        // The time is k * 1000 / 60 in integer division, so k=7 gives 116; 76800 is 320 * 240
        // pixels, so the decoded PNG must rehash to the full run's line for k.
        const std::string line = hashLine(g.k, g.k * 1000 / 60, pixelsCrc32(image.pixels.data(), 76800));
        EXPECT_EQ(line, hashes.at(g.k)) << "the PNG of frame " << g.k << " is not the frame that was hashed";
    }
}

// Expected pixels at a quarter of their brightness, differing pixels in full magenta.
std::vector<uint32_t> diffImage(const Image& expected, const Image& actual, int& differing) {
    // Both images must hold 76800 pixels; the caller checks this for expected, and actual comes
    // from a frame of the run.
    std::vector<uint32_t> diff(76800);
    differing = 0;
    for (size_t i = 0; i < diff.size(); ++i) {
        if (expected.pixels[i] != actual.pixels[i]) {
            diff[i] = 0xFF00FF;
            ++differing;
        } else {
            // Shifting right by 2 and masking drops the bits carried in from the next channel, so
            // 0x80C040 becomes 0x203010.
            diff[i] = (expected.pixels[i] >> 2) & 0x3F3F3F;
        }
    }
    return diff;
}

TEST_F(WholeShow, GoldenFramesAreUnchanged) {
    const std::string goldenDir = LUMIROLL_GOLDEN_DIR;
    for (const GoldenFrame& g : golden) {
        ASSERT_LT(static_cast<size_t>(g.k), hashes.size());
        // A matching line leaves the golden directory untouched.
        if (hashes[g.k] == g.line) continue;

        // Leave the evidence beside the expected frame: the frame we got and where it differs.
        const std::string actualFile = goldenDir + "/" + frameName(g.k, ".actual");
        const std::string diffFile = goldenDir + "/" + frameName(g.k, ".diff");
        Image actual, expected;
        std::string error, report = "frame " + std::to_string(g.k) + ": got \"" + hashes[g.k] +
                                    "\", recorded \"" + g.line + "\"; actual frame in " + actualFile;
        ASSERT_TRUE(readPng(*dir / "frames/" + frameName(g.k, ""), actual, error)) << error;
        // Written into the golden directory, so the evidence sits beside the recorded frame.
        EXPECT_TRUE(writePng(actualFile, 320, 240, actual.pixels.data(), error)) << error;
        // The diff is made only when the recorded PNG reads back at full size; otherwise the
        // report names only the actual frame.
        if (readPng(goldenDir + "/" + frameName(g.k, ""), expected, error) && expected.pixels.size() == 76800) {
            int differing = 0;
            const std::vector<uint32_t> diff = diffImage(expected, actual, differing);
            EXPECT_TRUE(writePng(diffFile, 320, 240, diff.data(), error)) << error;
            report += ", " + std::to_string(differing) + " pixels differ, marked in " + diffFile;
        }
        // ADD_FAILURE instead of an assertion, so the remaining golden frames are still checked
        // and given their evidence.
        ADD_FAILURE() << report;
    }
}

}  // namespace
}  // namespace lumiroll
