#include "capture/OutputFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstring>
#include <thread>

#include "ToolRun.h"

namespace lumiroll {
namespace {

mode_t typeOf(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// A regular file appears whole or not at all: until commit only a temporary beside it exists,
// named so that nobody takes it for the file, with the extension kept.
TEST(OutputFile, RegularFilesAreWrittenBesideAndRenamed) {
    struct Case {
        const char* name;
        const char* before;  // what the place holds, or null for nothing
        const char* temporaryEnd;
    };
    const Case cases[] = {{"show.mp4", nullptr, ".mp4"}, {"hashes", "old\n", ""}, {"a.b.wav", "old", ".wav"}};
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir / c.name;
        if (c.before != nullptr) {
            std::ofstream(path) << c.before;
            chmod(path.c_str(), 0640);
        }
        OutputFile file;
        std::string error;
        ASSERT_TRUE(file.open(path, error)) << error;
        EXPECT_FALSE(file.direct());
        std::fputs("new", file.stream());
        const std::string temporary = file.writtenPath();
        const std::string temporaryName = temporary.substr(dir.path.size() + 1);
        EXPECT_EQ(temporary.substr(0, dir.path.size() + 1), dir.path + "/") << "beside it, on the same disk";
        EXPECT_EQ(temporaryName[0], '.') << temporaryName;
        EXPECT_TRUE(temporaryName.size() >= 7 && temporaryName.substr(temporaryName.size() - std::strlen(c.temporaryEnd)) == c.temporaryEnd)
            << temporaryName;
        EXPECT_EQ(readText(path), c.before != nullptr ? c.before : "");
        ASSERT_TRUE(file.commit(error)) << error;
        EXPECT_EQ(listDir(dir.path), std::vector<std::string>{c.name});
        EXPECT_EQ(readText(path), "new");
        struct stat info {};
        stat(path.c_str(), &info);
        if (c.before != nullptr) EXPECT_EQ(info.st_mode & 07777, 0640u) << "an existing file keeps its mode";
        else EXPECT_NE(info.st_mode & 0044, 0u) << "a new file is readable as fopen would make it";
    }
}

// Failing or giving up leaves the place as it was and no temporary.
TEST(OutputFile, AFailureLeavesTheNameAsItWas) {
    TempDir dir;
    std::ofstream(dir / "kept.txt") << "old";
    std::string error;
    {
        OutputFile abandoned;
        ASSERT_TRUE(abandoned.open(dir / "kept.txt", error)) << error;
        std::fputs("half", abandoned.stream());
    }
    EXPECT_EQ(listDir(dir.path), std::vector<std::string>{"kept.txt"});
    EXPECT_EQ(readText(dir / "kept.txt"), "old");

    // The rename fails when a directory took the name meanwhile; the directory stays.
    OutputFile file;
    ASSERT_TRUE(file.open(dir / "taken.png", error)) << error;
    std::fputs("new", file.stream());
    mkdir((dir / "taken.png").c_str(), 0777);
    std::ofstream(dir / "taken.png/inside") << "x";
    EXPECT_FALSE(file.commit(error));
    EXPECT_NE(error.find("taken.png"), std::string::npos) << error;
    EXPECT_EQ(listDir(dir.path), (std::vector<std::string>{"kept.txt", "taken.png"}));
    EXPECT_EQ(typeOf(dir / "taken.png"), mode_t{S_IFDIR});

    EXPECT_FALSE(file.open(dir / "none/a.txt", error));
    EXPECT_NE(error.find("none/a.txt"), std::string::npos) << error;
}

// A link keeps being a link: the file it names is the one replaced.
TEST(OutputFile, ALinkToAFileStaysALink) {
    TempDir dir;
    std::ofstream(dir / "real.txt") << "old";
    symlink("real.txt", (dir / "link.txt").c_str());
    OutputFile file;
    std::string error;
    ASSERT_TRUE(file.open(dir / "link.txt", error)) << error;
    std::fputs("new", file.stream());
    ASSERT_TRUE(file.commit(error)) << error;
    EXPECT_EQ(typeOf(dir / "link.txt"), mode_t{S_IFLNK});
    EXPECT_EQ(readText(dir / "real.txt"), "new");
    EXPECT_EQ(listDir(dir.path), (std::vector<std::string>{"link.txt", "real.txt"}));
}

// What exists and is not a regular file is written in place and never replaced or removed,
// whether the writing succeeds or not: a temporary renamed over a device would replace the node.
TEST(OutputFile, DevicesAndFifosAreWrittenDirectlyAndNeverReplaced) {
    TempDir dir;
    const std::string fifo = dir / "pipe.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string read;
    std::thread reader([&] { read = readText(fifo); });
    {
        OutputFile file;
        std::string error;
        ASSERT_TRUE(file.open(fifo, error)) << error;
        EXPECT_TRUE(file.direct());
        EXPECT_EQ(file.writtenPath(), fifo);
        std::fputs("through", file.stream());
        EXPECT_TRUE(file.commit(error)) << error;
    }
    reader.join();
    EXPECT_EQ(read, "through");
    EXPECT_EQ(typeOf(fifo), mode_t{S_IFIFO});

    if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    const std::string null = dir / "null";
    ASSERT_EQ(mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    for (const bool commit : {true, false}) {
        OutputFile file;
        std::string error;
        ASSERT_TRUE(file.open(null, error)) << error;
        EXPECT_TRUE(file.direct());
        std::fputs("gone", file.stream());
        if (commit) EXPECT_TRUE(file.commit(error)) << error;
        else file.discard();
        EXPECT_EQ(typeOf(null), mode_t{S_IFCHR});
    }
    EXPECT_EQ(listDir(dir.path), (std::vector<std::string>{"null", "pipe.txt"}));
}

}  // namespace
}  // namespace lumiroll
