#pragma once
#include <cstdio>
#include <string>

namespace lumiroll {

// A file that appears complete or not at all. A regular file (or a name not yet taken) is
// written under a temporary name beside it, ".NAME.XXXXXX.EXT" (the extension kept, since
// ffmpeg chooses the format by it), and renamed over the name once flushed and closed without
// error. Standard output ("-") and anything that exists and is not a regular file (a device,
// a FIFO) is written directly: never renamed over, never removed. An unfinished temporary is
// removed when the object goes.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile() { discard(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Makes the temporary (or opens the place itself) for writing through stream(); false with
    // `error`. With `withStream` false nothing is opened: another program writes writtenPath().
    bool open(const std::string& path, std::string& error, bool withStream = true);
    FILE* stream() const { return file; }
    // Where the bytes go until commit: the temporary, or the place itself when written directly.
    const std::string& writtenPath() const { return written; }
    bool direct() const { return written == target; }
    // Flushes and closes the stream (every error counts: a full disk must show), keeping the
    // temporary for commit; false with `error`, the temporary removed.
    bool close(std::string& error);
    // Closes as above, then renames the temporary over the name; false with `error`, the
    // temporary removed and the name untouched.
    bool commit(std::string& error);
    // Closes and removes the temporary, if any; a direct place is only closed.
    void discard();

private:
    std::string target;   // the final name (a symbolic link's target when it names one)
    std::string written;  // empty when nothing is open
    FILE* file = nullptr;
};

}  // namespace lumiroll
