// The capture tool as people run it: options, refusals, the frame clock, music and video.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "ToolRun.h"
#include "show/FrameClock.h"
#include "capture/PngFile.h"
#include "capture/VideoPipe.h"

namespace lumiroll {
namespace {

// Each case runs the real tool. It must exit with 2, print one line on standard error naming the
// option and nothing on standard output, and leave out empty, so every check has to come before
// any output is made.
TEST(CaptureTool, BadInputIsRefusedInOneLineWithStatusTwoAndNothingWritten) {
    TempDir dir;
    { std::ofstream(dir / "file") << "x"; }
    const std::string out = dir / "out";  // every output of a refused run would land in here
    mkdir(out.c_str(), 0777);
    struct Case {
        std::vector<std::string> arguments;
        const char* named;
    };
    // The cases include --contact-sheet given a directory, a sheet over 92100 to 93900 ms where no
    // stage has a candidate, and --frames given a regular file or a path beneath one.
    std::vector<Case> cases = {
        {{"--hashes", out + "/h", "--colour", "red"}, "--colour"},
        {{"--hashes", out + "/h", "--fps", "fast"}, "--fps"},
        {{"--hashes", out + "/h", "--duration", "10s"}, "--duration"},
        {{"--hashes", out + "/h", "--fps", "0"}, "--fps"},
        {{"--hashes", out + "/h", "--fps", "1001"}, "--fps"},
        {{"--hashes", out + "/h", "--duration", "-100"}, "--duration"},
        {{"--frames", out + "/f", "--duration", "1000", "--select", "10,61"}, "--select"},
        {{"--hashes", out + "/h", "--video", out + "/v.mp4", "--scale", "17"}, "--scale"},
        {{"--hashes", out + "/h", "--frames", dir / "file/frames"}, "--frames"},
        {{"--hashes", out + "/h", "--frames", dir / "file"}, "--frames"},
        {{"--audio", out + "/a.wav", "--hashes", dir / "none/h.txt"}, "--hashes"},
        {{"--hashes", out + "/h", "--audio", dir / "file/a.wav"}, "--audio"},
        {{"--hashes", out + "/h", "--contact-sheet", out}, "--contact-sheet"},
        {{"--contact-sheet", out + "/s.png", "--from", "92100", "--to", "93900"}, "--contact-sheet"},
        {{"--hashes", out + "/h", "--to", "5000", "--duration", "6000"}, "--to"},
        {{"--video", out + "/v.mp4", "--size", "1920x1080", "--scale", "2"}, "--size"},
        {{"--hashes", out + "/h", "--from", "5000", "--to", "4000"}, "--from"},
    };
    if (geteuid() != 0) {  // permissions do not stop root
        // A directory without write permission, for the two --frames cases below.
        const std::string locked = dir / "locked";
        mkdir(locked.c_str(), 0555);
        cases.push_back({{"--hashes", out + "/h", "--frames", locked + "/frames"}, "--frames"});
        cases.push_back({{"--hashes", out + "/h", "--frames", locked}, "--frames"});
    }
    for (const Case& c : cases) {
        const ToolResult r = runTool(c.arguments);
        EXPECT_EQ(r.status, 2) << c.named << ": " << r.err;
        ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(listDir(out), std::vector<std::string>{}) << c.named;
    }
    // Afterwards dir holds only file, out, and locked where it was made, so nothing was created
    // beside out either.
    EXPECT_EQ(listDir(dir.path).size(), geteuid() != 0 ? 3u : 2u);
}

TEST(CaptureTool, HelpDescribesEveryOption) {
    // Each option must appear somewhere in the help text.
    const ToolResult r = runTool({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--fps", "--duration", "--frames", "--select", "--hashes", "--audio", "--video",
                               "--scale", "--contact-sheet", "--quiet", "--help", "--version", "--from", "--to",
                               "--size"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST(CaptureTool, VersionIsTheBuildsOwn) {
    // The version is the LUMIROLL_VERSION the build defines, printed after the tool name on
    // standard output only.
    const ToolResult r = runTool({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "lumiroll-capture " LUMIROLL_VERSION "\n");
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST(CaptureTool, VideoWithoutFfmpegSaysHowToInstallItBeforeAnyWork) {
    TempDir dir;
    const std::string empty = dir / "bin";
    mkdir(empty.c_str(), 0777);
    // PATH holds only an empty directory, so ffmpeg cannot be found. The run must stop before
    // writing show.mp4 or h.txt, which leaves only bin.
    const ToolResult r = runTool({"--video", dir / "show.mp4", "--hashes", dir / "h.txt"}, {"PATH=" + empty});
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("apt-get install ffmpeg"), std::string::npos) << r.err;
    EXPECT_EQ(listDir(dir.path), std::vector<std::string>{"bin"});
}

TEST(CaptureTool, HashLinesFollowTheFrameClockAtAwkwardRates) {
    for (const int32_t fps : {7, 30, 60, 144}) {
        // Each line is a frame number, its time k * 1000 / fps rounded down, and an eight-digit
        // lowercase hex CRC.
        const ToolResult r = runTool({"--hashes", "-", "--fps", std::to_string(fps), "--duration", "1000", "--quiet"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;
        const std::vector<std::string> got = lines(r.out);
        ASSERT_EQ(static_cast<int64_t>(got.size()), frameCount(1000, fps)) << fps;
        for (size_t k = 0; k < got.size(); ++k) {
            long long kk = -1, ms = -1;
            char crc[16] = {};
            // The CRC is read with a width of 15 into a 16-byte buffer, which leaves room for the
            // terminator.
            ASSERT_EQ(std::sscanf(got[k].c_str(), "%lld %lld %15s", &kk, &ms, crc), 3) << got[k];
            EXPECT_EQ(kk, static_cast<long long>(k));
            EXPECT_EQ(ms, static_cast<long long>(k * 1000 / fps)) << fps << " fps, frame " << k;
            EXPECT_EQ(std::string(crc).find_first_not_of("0123456789abcdef"), std::string::npos) << got[k];
            EXPECT_EQ(std::string(crc).size(), 8u);
        }
    }
}

TEST(CaptureTool, ProgressGoesToStandardErrorUnlessQuiet) {
    const ToolResult r = runTool({"--hashes", "-", "--duration", "500"});
    ASSERT_EQ(r.status, 0) << r.err;
    // 500 ms at 60 fps is 31 frames, 0 to 30, and frame 30 falls exactly at 500 ms.
    EXPECT_EQ(lines(r.out).size(), 31u);  // standard output carries the hashes alone
    // The summary on standard error gives the count, the rate and the slowest frame.
    EXPECT_NE(r.err.find("31 frames in "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" frames/s"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("slowest frame"), std::string::npos) << r.err;
}

TEST(CaptureTool, SelectWritesOnlyTheChosenFramesAndTheyMatchAFullRun) {
    TempDir dir;
    const std::vector<std::string> common = {"--fps", "30", "--duration", "2000", "--quiet"};
    // Runs the tool with the extra arguments followed by the shared ones, and fails the test on a
    // non-zero status.
    auto run = [&](std::vector<std::string> extra) {
        extra.insert(extra.end(), common.begin(), common.end());
        const ToolResult r = runTool(extra);
        ASSERT_EQ(r.status, 0) << r.err;
    };
    run({"--frames", dir / "all", "--hashes", dir / "all.txt"});
    // Frames are named by number, so a selection given out of order, into directories not yet
    // made, writes the same three files as the full run.
    run({"--frames", dir / "some/deeper", "--select", "60,0,17", "--hashes", dir / "some.txt"});
    // 2000 ms at 30 fps is 61 frames, 0 to 60.
    EXPECT_EQ(listDir(dir / "all").size(), 61u);
    EXPECT_EQ(listDir(dir / "some/deeper"),
              (std::vector<std::string>{"frame_000000.png", "frame_000017.png", "frame_000060.png"}));
    for (const char* name : {"frame_000000.png", "frame_000017.png", "frame_000060.png"})
        EXPECT_EQ(readText(dir / "all/" + name), readText(dir / "some/deeper/" + name)) << name;
    EXPECT_EQ(readText(dir / "all.txt"), readText(dir / "some.txt"));  // every frame still rendered
}

// A stretch of the show is exactly those lines of a full run, numbered as there; from a time
// off the 60 fps grid the show is as a 60 fps run has it there.
TEST(CaptureTool, FromToLinesAreThoseOfTheFullRun) {
    const ToolResult full = runTool({"--hashes", "-", "--to", "16000", "--quiet"});
    ASSERT_EQ(full.status, 0) << full.err;
    const ToolResult part = runTool({"--hashes", "-", "--from", "13500", "--to", "15000", "--quiet"});
    ASSERT_EQ(part.status, 0) << part.err;
    const std::vector<std::string> all = lines(full.out);
    ASSERT_EQ(all.size(), 961u);
    EXPECT_EQ(lines(part.out), std::vector<std::string>(all.begin() + 810, all.begin() + 901));  // 13500 to 15000 ms

    const ToolResult offGrid = runTool({"--hashes", "-", "--fps", "50", "--from", "13501", "--to", "13600", "--quiet"});
    ASSERT_EQ(offGrid.status, 0) << offGrid.err;
    const std::vector<std::string> got = lines(offGrid.out);
    // At 50 fps frames are 20 ms apart. Starting at 13501 skips frame 675, so the run holds frames
    // 676 at 13520 ms to 680 at 13600 ms, five in all.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got.front().substr(0, 10), "676 13520 ");
    EXPECT_EQ(got.back().substr(0, 10), "680 13600 ");
}

// Little-endian 32-bit reader; the test below reads pairs of 16-bit header fields through it.
uint32_t le32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
}

TEST(CaptureTool, AudioIsTheMusicAt44100HzStereoForTheDuration) {
    TempDir dir;
    const ToolResult r = runTool({"--audio", dir / "a.wav", "--duration", "1500", "--quiet"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string wav = readText(dir / "a.wav");
    // 1500 ms is 66150 samples a channel, at four bytes a frame for two 16-bit channels, so 264600
    // bytes.
    const uint32_t dataBytes = 1500 * 44100 / 1000 * 4;
    ASSERT_EQ(wav.size(), 44u + dataBytes);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    // A 32-bit read at 20 takes format and channel count together: low half 1, high half 2.
    EXPECT_EQ(le32(wav, 20), 0x00020001u);  // PCM, two channels
    EXPECT_EQ(le32(wav, 24), 44100u);
    // At 32 the low half is the block align and the high half the bits per sample.
    EXPECT_EQ(le32(wav, 32), 0x00100004u);  // four bytes a frame, 16 bits a sample
    EXPECT_EQ(le32(wav, 40), dataBytes);
    EXPECT_NE(wav.find_first_not_of('\0', 44), std::string::npos);  // the music is audible

    // The same music every time, and a shorter capture is the start of a longer one.
    ASSERT_EQ(runTool({"--audio", dir / "b.wav", "--duration", "1000", "--quiet"}).status, 0);
    const std::string shorter = readText(dir / "b.wav");
    // The 1000 ms file's data must equal the first part of the 1500 ms file's data.
    EXPECT_EQ(shorter.substr(44), wav.substr(44, shorter.size() - 44));
}

TEST(CaptureTool, FromToAudioIsThatSliceOfTheWholeRender) {
    TempDir dir;
    ASSERT_EQ(runTool({"--audio", dir / "whole.wav", "--duration", "3000", "--quiet"}).status, 0);
    ASSERT_EQ(runTool({"--audio", dir / "part.wav", "--from", "1234", "--to", "2500", "--quiet"}).status, 0);
    const std::string whole = readText(dir / "whole.wav"), part = readText(dir / "part.wav");
    // Offsets round down as a whole render does. 1234 ms is 54419 samples, so 217676 bytes, and
    // 2500 ms is 110250 samples, so 441000 bytes.
    const size_t from = 1234 * 44100 / 1000 * 4, to = 2500 * 44100 / 1000 * 4;
    ASSERT_EQ(part.size(), 44 + to - from);
    EXPECT_EQ(le32(part, 40), to - from);
    // The part's data are the whole render's bytes from from to to.
    EXPECT_TRUE(part.substr(44) == whole.substr(44 + from, to - from));
}

TEST(CaptureTool, SizedVideoCentresTheFramesAtTheLargestWholeScale) {
    // Asserts rather than skips, so a machine without the tools fails here.
    ASSERT_FALSE(findOnPath("ffmpeg").empty() || findOnPath("ffprobe").empty())
        << "ffmpeg and ffprobe are not installed: apt-get install ffmpeg";
    // With no size given, the video is the frame times the scale: 320 x 3 = 960.
    EXPECT_EQ(videoLayout(320, 240, 3, 0, 0).width, 960);
    // For 1920x1080 the largest whole scale is 4, giving 1280x960, since 5 would need 1200 rows.
    // It is centred with (1920 - 1280) / 2 = 320 columns and (1080 - 960) / 2 = 60 rows of border.
    const VideoLayout hd = videoLayout(320, 240, 3, 1920, 1080);
    EXPECT_EQ(hd.scale, 4);
    EXPECT_EQ(hd.left, 320);
    EXPECT_EQ(hd.top, 60);

    TempDir dir;
    // The title at full brightness: fine detail everywhere, so a misplaced picture shows.
    const ToolResult r = runTool({"--video", dir / "hd.mp4", "--size", "1920x1080", "--fps", "30", "--from", "5000",
                                  "--to", "5200", "--frames", dir / "frames", "--select", "150", "--quiet"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string probe = dir / "probe.txt", raw = dir / "first.rgb";
    ASSERT_EQ(std::system(("ffprobe -v error -show_entries stream=width,height,nb_read_frames -count_frames "
                           "-select_streams v -of compact '" + dir / "hd.mp4" + "' > '" + probe + "'").c_str()), 0);
    // At 30 fps, 5000 to 5200 ms is frames 150 to 156, seven in all. Frame 150 is both the first
    // video frame and the selected PNG.
    EXPECT_NE(readText(probe).find("width=1920|height=1080|nb_read_frames=7"), std::string::npos) << readText(probe);
    // Decodes the first video frame to raw RGB at three bytes a pixel.
    ASSERT_EQ(std::system(("ffmpeg -v error -i '" + dir / "hd.mp4" + "' -frames:v 1 -f rawvideo -pix_fmt rgb24 '" +
                           raw + "'").c_str()), 0);
    const std::string video = readText(raw);
    ASSERT_EQ(video.size(), 1920u * 1080 * 3);
    Image frame;
    std::string error;
    ASSERT_TRUE(readPng(dir / "frames/frame_000150.png", frame, error)) << error;

    // Channel c of the decoded pixel at (x, y), with 0 as red, 1 green and 2 blue.
    const auto at = [&](int x, int y, int c) { return static_cast<uint8_t>(video[(static_cast<size_t>(y) * 1920 + x) * 3 + c]); };
    double border = 0, inside = 0;
    int borderCount = 0, insideCount = 0;
    // Sums every other pixel outside the centred 1280x960 area, where only the black bars should
    // be.
    for (int y = 0; y < 1080; y += 2)
        for (int x = 0; x < 1920; x += 2) {
            if (x < 320 || x >= 1600 || y < 60 || y >= 1020) {
                border += at(x, y, 0) + at(x, y, 1) + at(x, y, 2);
                ++borderCount;
            }
        }
    // Compares each source pixel, channel by channel, with the pixel 2 in from the corner of its 4
    // x 4 block. Red sits in bits 16 to 23 of the PNG pixel.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const uint32_t p = frame.pixels[static_cast<size_t>(y) * 320 + x];
            for (int c = 0; c < 3; ++c) {
                const int expected = static_cast<int>((p >> (16 - 8 * c)) & 0xFF);
                inside += std::abs(at(320 + x * 4 + 2, 60 + y * 4 + 2, c) - expected);
            }
            ++insideCount;
        }
    // A mean under 1 per pixel for the bars, and a mean difference under 6 a channel inside, leave
    // room for lossy coding.
    EXPECT_LT(border / borderCount, 1.0) << "the bars around the picture are black";
    EXPECT_LT(inside / insideCount / 3, 6.0) << "the picture is the frame at 4x, centred";
}

TEST(CaptureTool, VideoHoldsTheScaledFramesAndTheMusic) {
    // scripts/test installs ffmpeg; a machine without it must not pass this test by skipping it.
    ASSERT_FALSE(findOnPath("ffmpeg").empty() || findOnPath("ffprobe").empty())
        << "ffmpeg and ffprobe are not installed: apt-get install ffmpeg";
    TempDir dir;
    // Scale 2 makes 640x480, and 2000 ms at 25 fps is 51 frames, 0 to 50.
    const ToolResult r = runTool({"--video", dir / "show.mp4", "--scale", "2", "--fps", "25", "--duration", "2000"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(dir / "show.mp4"), std::string::npos) << r.err;  // says where the file is
    const std::string probe = dir / "probe.txt";
    const std::string command = "ffprobe -v error -show_entries stream=codec_type,width,height,nb_read_frames "
                                "-count_frames -of compact '" + dir / "show.mp4" + "' > '" + probe + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string streams = readText(probe);
    EXPECT_NE(streams.find("codec_type=video|width=640|height=480|nb_read_frames=51"), std::string::npos) << streams;
    EXPECT_NE(streams.find("codec_type=audio"), std::string::npos) << streams;
    // Only the video and the probe output remain, with nothing left beside the video.
    EXPECT_EQ(listDir(dir.path), (std::vector<std::string>{"probe.txt", "show.mp4"}));
}

}  // namespace
}  // namespace lumiroll
