/*
 * Checks the capture tool's file helpers directly, without running the tool: the CRC and text line
 * behind frame hashes, PNG writing and reading, the 44-byte WAV header, the contact sheet's stages
 * and thumbnails, and the checks that find output places that cannot be written. Each test builds
 * its inputs in memory or inside a TempDir. The contact sheet tests use it in a fixed order:
 * construct it over a time range and frame rate, add frames, then read image().
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "ToolRun.h"
#include "capture/ContactSheet.h"
#include "capture/FrameHash.h"
#include "image/LabelFont.h"
#include "capture/OutputPlaces.h"
#include "capture/PngFile.h"
#include "capture/WavWriter.h"

namespace lumiroll {
namespace {

// Reads four bytes from at as a little-endian value, walking from the highest byte down so each
// earlier byte ends up lower. The caller keeps at + 3 inside the string.
uint32_t le32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
}
// Two bytes, little-endian: the byte at at is the low one, and the next is shifted up by 8.
uint32_t le16(const std::string& s, size_t at) {
    return static_cast<uint8_t>(s[at]) | static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8;
}

// pixelsCrc32 hashes the pixel words as bytes in memory order, so the expected value holds on a
// little-endian host.
TEST(FrameHash, IsZlibCrcOfLittleEndianBytes) {
    const uint32_t pixel = 0x04030201;
    EXPECT_EQ(pixelsCrc32(&pixel, 1), 0xb63cfbcdu);  // crc32 of the bytes 01 02 03 04
    const std::vector<uint32_t> black(76800, 0);
    // The count decides how many pixels are hashed. Dropping one all-zero pixel out of 76800 still
    // changes the CRC, so the length counts as well as the content.
    EXPECT_NE(pixelsCrc32(black.data(), 76800), pixelsCrc32(black.data(), 76799));
    // hashLine joins frame number, milliseconds and the CRC as eight lowercase hex digits,
    // zero-padded, so 0xabcd becomes 0000abcd.
    EXPECT_EQ(hashLine(12, 200, 0xabcd), "12 200 0000abcd");
    EXPECT_EQ(hashLine(6000, 100000, 0xdeadbeef), "6000 100000 deadbeef");
}

TEST(PngFile, RoundTripsRgbAndDropsTheTopByte) {
    TempDir dir;
    std::vector<uint32_t> pixels(7 * 5);
    // The low 24 bits grow by 0x010305 per index, giving 0x2266AA at index 34 with no carry. Every
    // pixel differs, and only the 0xAB top byte is there to be dropped.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(0xAB000000u | (i * 0x010305u));
    std::string error;
    ASSERT_TRUE(writePng(dir / "a.png", 7, 5, pixels.data(), error)) << error;
    Image image;
    ASSERT_TRUE(readPng(dir / "a.png", image, error)) << error;
    EXPECT_EQ(image.width, 7);
    EXPECT_EQ(image.height, 5);
    // readPng gives pixels with a zero top byte, so each written value is masked to its low 24
    // bits before comparing.
    for (size_t i = 0; i < pixels.size(); ++i) ASSERT_EQ(image.pixels[i], pixels[i] & 0xFFFFFF) << i;

    // A write into a directory that does not exist fails, and the error names the path.
    EXPECT_FALSE(writePng(dir / "missing/a.png", 7, 5, pixels.data(), error));
    EXPECT_NE(error.find("missing/a.png"), std::string::npos) << error;
}

TEST(WavWriter, CanonicalPcmHeader) {
    TempDir dir;
    // The samples are interleaved channel values, so these four make two stereo frames of four
    // bytes: 8 data bytes after the 44-byte header.
    const std::vector<int16_t> samples = {1, -1, 32767, -32768};
    std::string error;
    ASSERT_TRUE(writeWav(dir / "a.wav", samples, 44100, error)) << error;
    const std::string bytes = readText(dir / "a.wav");
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size counts everything after its first 8 bytes: 36 bytes of header plus 8 of data.
    EXPECT_EQ(le32(bytes, 4), 36u + 8u);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(bytes, 16), 16u);
    EXPECT_EQ(le16(bytes, 20), 1u);   // PCM
    EXPECT_EQ(le16(bytes, 22), 2u);   // stereo
    EXPECT_EQ(le32(bytes, 24), 44100u);
    // The byte rate is the sample rate times the block align: 44100 x 4.
    EXPECT_EQ(le32(bytes, 28), 44100u * 4);
    // Block align is 2 channels x 2 bytes; the next field is bits per sample.
    EXPECT_EQ(le16(bytes, 32), 4u);
    EXPECT_EQ(le16(bytes, 34), 16u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(le32(bytes, 40), 8u);
    // The data are each sample's 16-bit value, low byte first, in the order given.
    EXPECT_EQ(bytes.substr(44), std::string("\x01\x00\xff\xff\xff\x7f\x00\x80", 8));
}

// Each scene's stage needs a non-empty span that starts no earlier than the previous one ends, and
// every letter of its scene name needs a glyph, because the sheet draws the names.
TEST(ContactSheet, OneStagePerSceneEachWithALegibleName) {
    const std::vector<ContactStage> stages = contactSheetStages();
    ASSERT_EQ(stages.size(), size_t{SceneTimeline::sceneCount});
    for (int i = 0; i < SceneTimeline::sceneCount; ++i) {
        EXPECT_EQ(stages[i].scene, static_cast<SceneId>(i));
        EXPECT_LT(stages[i].fromMs, stages[i].toMs);
        if (i > 0) {
            EXPECT_GE(stages[i].fromMs, stages[i - 1].toMs);
        }
        for (const char c : sceneName(stages[i].scene))
            EXPECT_TRUE(c == ' ' || hasGlyph(c)) << "no glyph for '" << c << "' of " << sceneName(stages[i].scene);
    }
    // Together the stages run from 0 to 100000 ms, the default show length.
    EXPECT_EQ(stages.front().fromMs, 0);
    EXPECT_EQ(stages.back().toMs, 100000);
}

TEST(ContactSheet, OneLabelledThumbnailPerStageWithinTheFrames) {
    ContactSheet whole(0, 100000, 60);
    // The whole show holds all 12 stages in 6 columns by 2 rows, each cell 168 wide and 166 high
    // after an 8-pixel edge.
    EXPECT_EQ(whole.stageCount(), 12u);
    EXPECT_EQ(whole.image().width, 8 + 6 * 168);
    EXPECT_EQ(whole.image().height, 8 + 2 * 166);
    // A stage is there when one of its candidates (every 250 ms from its start) is captured.
    EXPECT_EQ(ContactSheet(0, 11499, 60).stageCount(), 1u);
    // The second stage starts at 11500 ms. Ending one millisecond earlier misses its first
    // candidate, and starting at 11501 leaves 11750 as the first candidate inside the range.
    EXPECT_EQ(ContactSheet(0, 11500, 60).stageCount(), 2u);
    EXPECT_EQ(ContactSheet(92100, 93900, 60).stageCount(), 0u);  // between the white bars and the logo
    EXPECT_EQ(ContactSheet(11501, 13999, 60).stageCount(), 1u);  // the stars, from 11750 ms

    // The first place holds a frame as a 2 x 2 block average, rounded.
    ContactSheet sheet(0, 600, 60);
    // Up to 600 ms at 60 fps, only the first stage has a candidate.
    ASSERT_EQ(sheet.stageCount(), 1u);
    const Image blank = sheet.image();
    // One white pixel at the top left averages with three of the flat colour. Green is (0xFF + 3 x
    // 0x40 + 2) / 4 = 0x70, and blue is (0xFF + 3 x 0x60 + 2) / 4 = 0x88.
    std::vector<uint32_t> frame(76800, 0x00204060);
    frame[0] = 0x00FFFFFF;
    sheet.add(0, 0, frame.data());
    const Image& image = sheet.image();
    // Before any add, the sheet is one colour everywhere, and labelPixels counts against it as the
    // background.
    EXPECT_EQ(blank.pixels, std::vector<uint32_t>(blank.pixels.size(), blank.pixels[0]));
    // The thumbnail's top-left pixel sits at (8, 8), just inside the edge.
    EXPECT_EQ(image.pixels[8 * image.width + 8], 0x00587088u);  // red (0xFF + 3 x 0x20 + 2) / 4 = 0x58, ...
    // At (88, 68) every source pixel in the 2 x 2 block is the flat colour, so the average is
    // unchanged.
    EXPECT_EQ(image.pixels[(8 + 60) * image.width + 8 + 80], 0x00204060u);
    // Under the thumbnail two lines of 14-pixel glyphs: the scene's name, then the frame's time.
    const auto labelPixels = [&](int top) {
        int count = 0;
        for (int y = top; y < top + 14; ++y)
            for (int x = 0; x < image.width; ++x) count += image.pixels[y * image.width + x] != blank.pixels[0];
        return count;
    };
    // The name line starts 3 rows under the 120-row thumbnail, and the time line starts 18 rows
    // below that.
    EXPECT_GT(labelPixels(8 + 120 + 3), 50);       // "title"
    EXPECT_GT(labelPixels(8 + 120 + 3 + 18), 50);  // "0 ms"
}

// Each stage shows the busiest of its candidates: the most pixels that are not black, the
// earliest of equals, label and all.
TEST(ContactSheet, TheBusiestCandidateWinsTheEarliestOnATie) {
    // The first lit pixels carry the colour and the rest stay 0xFF000000, which counts as black.
    const auto frameWith = [](int lit, uint32_t colour) {
        std::vector<uint32_t> frame(76800, 0xFF000000);  // the top byte does not light a pixel
        std::fill_n(frame.begin(), lit, colour);
        return frame;
    };
    // Candidates of the title at 60 fps up to 1000 ms: frames 0, 15, 30, 45 and 60.
    ContactSheet sheet(0, 1000, 60);
    sheet.add(0, 0, frameWith(100, 0x000000FF).data());
    sheet.add(15, 250, frameWith(300, 0x0000FF00).data());
    sheet.add(16, 266, frameWith(76800, 0x00FFFFFF).data());  // not a candidate
    sheet.add(30, 500, frameWith(300, 0x00FF0000).data());    // as busy as frame 15
    sheet.add(45, 750, frameWith(200, 0x00FFFFFF).data());
    // Frame 15 ties frame 30 at 300 lit pixels and comes first, so a sheet fed only frame 15 must
    // draw the same image, label included.
    ContactSheet expected(0, 1000, 60);
    expected.add(15, 250, frameWith(300, 0x0000FF00).data());
    EXPECT_TRUE(sheet.image().pixels == expected.image().pixels);
}

TEST(OutputPlaces, FindsWhatCannotBeWrittenWithoutCreatingAnything) {
    TempDir dir;
    { std::ofstream(dir / "file") << "x"; }
    // An empty string means no problem. A new name in an existing directory passes, and so does a
    // chain of directories still to be made.
    EXPECT_EQ(fileProblem(dir / "new.txt"), "");
    EXPECT_EQ(directoryProblem(dir / "a/b/c"), "");
    EXPECT_EQ(directoryProblem(dir.path), "");
    // A file under a missing directory is refused.
    EXPECT_NE(fileProblem(dir / "none/new.txt"), "");
    EXPECT_NE(fileProblem(dir.path), "");  // a directory is not a file
    // A regular file where a directory is wanted, whether as the directory itself or as a parent,
    // is refused.
    EXPECT_NE(directoryProblem(dir / "file"), "");
    EXPECT_NE(directoryProblem(dir / "file/sub"), "");
    // None of the checks created anything: only the one file exists.
    EXPECT_EQ(listDir(dir.path), std::vector<std::string>{"file"});

    std::string error;
    // makeDirectories creates every missing level, which stat then confirms.
    ASSERT_TRUE(makeDirectories(dir / "a/b/c", error)) << error;
    struct stat info {};
    EXPECT_EQ(stat((dir / "a/b/c").c_str(), &info), 0);
    // It fails where a regular file stands in the path.
    EXPECT_FALSE(makeDirectories(dir / "file/sub", error));
}

}  // namespace
}  // namespace lumiroll
