/*
 * Tests screenshot naming and saving. A name is the show millisecond, padded to six digits, inside
 * a fixed prefix and extension. saveScreenshot writes the PNG encoder's bytes into the current
 * directory.
 */
#include "viewer/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "image/PngEncoder.h"

namespace lumiroll {
namespace {

// Runs a test inside a fresh directory, then goes back and removes it.
struct InTempDirectory {
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::path path;
    InTempDirectory() {
        // A random suffix keeps concurrent or leftover runs from sharing a directory.
        path = std::filesystem::temp_directory_path() / ("lumiroll-shot-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
    }
    // The process goes back to the previous directory first, because the temporary one is still
    // the current directory.
    ~InTempDirectory() {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(path);
    }
};

TEST(Screenshot, NamesCarryTheShowMillisecond) {
    EXPECT_EQ(screenshotName(0), "lumiroll-000000.png");
    EXPECT_EQ(screenshotName(5432), "lumiroll-005432.png");
    // Numbers past six digits are not cut short.
    EXPECT_EQ(screenshotName(1234567), "lumiroll-1234567.png");
}

TEST(Screenshot, WritesTheExactFrameWhole) {
    InTempDirectory dir;
    std::vector<uint32_t> frame(320 * 240, 0x123456);
    frame[0] = 0xFFFFFF;
    std::string name, error;
    ASSERT_TRUE(saveScreenshot(frame.data(), 320, 240, 4000, name, error)) << error;
    EXPECT_EQ(name, "lumiroll-004000.png");
    std::ifstream file(name, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    // The file must match encodePng's output byte for byte.
    EXPECT_EQ(bytes, encodePng(frame.data(), 320, 240));
    // Only the finished file is left: no partial one beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1);
}

TEST(Screenshot, AFailedWriteSaysWhyAndLeavesNothing) {
    InTempDirectory dir;
    // A directory where the file would be written first.
    std::filesystem::create_directory("lumiroll-004000.png.part");
    std::vector<uint32_t> frame(320 * 240, 0);
    std::string name, error;
    // The .part name is taken by a directory, so saving fails. The error names the final file, and
    // no final file appears.
    EXPECT_FALSE(saveScreenshot(frame.data(), 320, 240, 4000, name, error));
    EXPECT_NE(error.find("lumiroll-004000.png"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists("lumiroll-004000.png"));
}

}  // namespace
}  // namespace lumiroll
