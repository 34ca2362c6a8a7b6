// The capture tool when things go wrong: stop signals, ffmpeg failing, places that take no
// more. Whatever happens, no output is left looking complete when it is not.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "ToolRun.h"
#include "capture/PngFile.h"
#include "capture/StopSignal.h"
#include "capture/VideoPipe.h"

namespace lumiroll {
namespace {

TEST(StopSignal, TheFirstSignalAsksTheSecondEnds) {
    EXPECT_EXIT(
        {
            catchStopSignals();
            raise(SIGHUP);
            if (stopSignal() != SIGHUP) std::exit(1);
            raise(SIGPIPE);  // ignored
            raise(SIGINT);   // any second one
            std::exit(2);
        },
        testing::KilledBySignal(SIGINT), "");
    EXPECT_EXIT(endBySignal(SIGTERM), testing::KilledBySignal(SIGTERM), "");
}

// Waits until `done` holds, for at most 60 s.
template <typename Done>
bool waitFor(Done done) {
    for (int i = 0; i < 6000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

// The descendants' ids of a running process.
std::vector<pid_t> childrenOf(pid_t pid) {
    std::vector<pid_t> children;
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    for (pid_t child; in >> child;) children.push_back(child);
    return children;
}

// Ctrl+C, SIGTERM or SIGHUP midway through a capture with every output: the tool ends by that
// signal, saying nothing more, with the frames written so far whole and nothing else left:
// neither a file under its final name nor a temporary, nor ffmpeg's music in TMPDIR.
TEST(CaptureFaults, AStopSignalMidwayLeavesOnlyTheFinishedFrames) {
    ASSERT_FALSE(findOnPath("ffmpeg").empty()) << "ffmpeg is not installed: apt-get install ffmpeg";
    struct Case {
        int signal;
        bool audio;  // without it, ffmpeg's music comes from a temporary in TMPDIR
    };
    for (const Case c : {Case{SIGINT, true}, Case{SIGTERM, false}, Case{SIGHUP, true}}) {
        TempDir dir;
        mkdir((dir / "tmp").c_str(), 0777);
        std::vector<std::string> arguments = {"--video", dir / "show.mp4", "--hashes", dir / "h.txt", "--frames",
                                              dir / "f", "--contact-sheet", dir / "sheet.png", "--quiet"};
        if (c.audio) arguments.insert(arguments.end(), {"--audio", dir / "a.wav"});
        char errName[] = "/tmp/lumiroll-tool-err-XXXXXX";
        const int errFd = mkstemp(errName);
        const pid_t tool = startTool(arguments, {"TMPDIR=" + dir / "tmp"}, -1, errFd);
        EXPECT_TRUE(waitFor([&] { return listDir(dir / "f").size() >= 3; })) << "no frames written";
        kill(tool, c.signal);
        int status = 0;
        waitpid(tool, &status, 0);
        close(errFd);
        const std::string err = readText(errName);
        unlink(errName);

        ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(c.signal) << ": status " << WEXITSTATUS(status) << ", " << err;
        EXPECT_EQ(WTERMSIG(status), c.signal);
        EXPECT_EQ(err, "");
        EXPECT_EQ(listDir(dir.path), (std::vector<std::string>{"f", "tmp"})) << strsignal(c.signal);
        EXPECT_EQ(listDir(dir / "tmp"), std::vector<std::string>{});
        const std::vector<std::string> frames = listDir(dir / "f");
        EXPECT_GE(frames.size(), 3u);
        for (const std::string& name : frames) {
            EXPECT_EQ(name.substr(0, 6), "frame_") << name;
            Image image;
            std::string error;
            EXPECT_TRUE(readPng(dir / "f/" + name, image, error)) << error;
        }
    }
}

// ffmpeg itself killed midway: the line says by what, and the video is not left behind.
TEST(CaptureFaults, FfmpegKilledMidwayIsNamedAndLeavesNoVideo) {
    ASSERT_FALSE(findOnPath("ffmpeg").empty()) << "ffmpeg is not installed: apt-get install ffmpeg";
    TempDir dir;
    char errName[] = "/tmp/lumiroll-tool-err-XXXXXX";
    const int errFd = mkstemp(errName);
    const pid_t tool = startTool({"--video", dir / "show.mp4", "--quiet"}, {}, -1, errFd);
    // Once ffmpeg has made something of the video.
    ASSERT_TRUE(waitFor([&] {
        struct stat info {};
        const std::vector<std::string> names = listDir(dir.path);
        return names.size() == 1 && stat((dir / names[0]).c_str(), &info) == 0 && info.st_size > 0;
    })) << "ffmpeg wrote nothing";
    for (const pid_t child : childrenOf(tool)) kill(child, SIGKILL);
    int status = 0;
    waitpid(tool, &status, 0);
    close(errFd);
    const std::string err = readText(errName);
    unlink(errName);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << err;
    ASSERT_EQ(lines(err).size(), 1u) << err;
    EXPECT_EQ(err, "lumiroll-capture: ffmpeg was killed by signal 9 (Killed), no video written\n");
    EXPECT_EQ(listDir(dir.path), std::vector<std::string>{});
}

// An ffmpeg that fails in its own way, as a stand-in on PATH: the one line gives its exit
// status or signal and its last lines, no video is left, and the hashes already on disk are
// those of before.
TEST(CaptureFaults, FfmpegFailingIsToldWithItsLastLines) {
    struct Case {
        const char* name;
        const char* script;
        const char* told;
    };
    const Case cases[] = {
        {"killed after a first look", "/usr/bin/head -c 1 >/dev/null\nkill -KILL $$\n",
         "ffmpeg was killed by signal 9 (Killed), no video written"},
        {"refusing at once", "for i in 1 2 3 4 5; do echo \"line $i\" >&2; done\nexit 1\n",
         "ffmpeg failed with exit status 1, no video written; ffmpeg said: line 3 | line 4 | line 5"},
        // More than a pipe holds, before it reads a frame: a tool that only fed frames would
        // wait for ffmpeg while ffmpeg waited for it.
        {"flooding its error output", "/usr/bin/yes 'a complaint' | /usr/bin/head -c 300000 >&2\n"
                                      "/usr/bin/cat >/dev/null\necho 'the end' >&2\nexit 3\n",
         "ffmpeg failed with exit status 3, no video written; ffmpeg said: a complaint | a complaint | the end"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string bin = dir / "bin";
        mkdir(bin.c_str(), 0777);
        std::ofstream(bin + "/ffmpeg") << "#!/bin/sh\n" << c.script;
        chmod((bin + "/ffmpeg").c_str(), 0755);
        std::ofstream(dir / "h.txt") << "old\n";
        const ToolResult r = runTool({"--video", dir / "show.mp4", "--hashes", dir / "h.txt", "--duration", "500"},
                                     {"PATH=" + bin});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.err, std::string("lumiroll-capture: ") + c.told + "\n") << c.name;
        EXPECT_EQ(listDir(dir.path), (std::vector<std::string>{"bin", "h.txt"})) << c.name;
        EXPECT_EQ(readText(dir / "h.txt"), "old\n") << c.name;
    }
}

// A device that takes no more fails the run in one line and stays the device it was; a reader
// that went away is a write error too, not a silent death by SIGPIPE.
TEST(CaptureFaults, PlacesThatTakeNoMoreFailInOneLine) {
    const ToolResult full = runTool({"--hashes", "/dev/full", "--duration", "1000", "--quiet"});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "lumiroll-capture: /dev/full: No space left on device\n");
    struct stat info {};
    ASSERT_EQ(lstat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    for (const std::string& name : listDir("/dev")) EXPECT_NE(name.rfind(".full", 0), 0u) << name;

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    char errName[] = "/tmp/lumiroll-tool-err-XXXXXX";
    const int errFd = mkstemp(errName);
    const pid_t tool = startTool({"--hashes", "-", "--duration", "2000", "--quiet"}, {}, ends[1], errFd);
    close(ends[1]);
    int status = 0;
    waitpid(tool, &status, 0);
    close(errFd);
    const std::string err = readText(errName);
    unlink(errName);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    EXPECT_EQ(err, "lumiroll-capture: standard output: Broken pipe\n");
}

}  // namespace
}  // namespace lumiroll
