/*
 * Writes output either directly or under a temporary name that is renamed into place. open chooses
 * between writing the named place directly and making a temporary beside the real file. close
 * flushes and reports every stream error, commit renames the temporary over the target, and
 * discard undoes whatever open set up. An empty `written` means nothing is pending, and direct()
 * means there is nothing to rename or remove. open comes first, commit or discard ends each use,
 * and the destructor discards.
 */
#include "capture/OutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace lumiroll {
namespace {

// The mode a new file gets from fopen: 0666 less the umask.
mode_t newFileMode() {
    // The umask can only be read by setting it, so it is set to 0 and put straight back. A umask
    // of 022 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool OutputFile::open(const std::string& path, std::string& error, bool withStream) {
    // Anything left from an earlier open is closed, and its temporary removed, first.
    discard();
    if (path == "-") {
        target = written = path;
        file = stdout;
        return true;
    }
    struct stat info {};
    const bool exists = stat(path.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        // A device or a FIFO: a file renamed over it would replace the node itself.
        target = written = path;
        if (withStream && (file = std::fopen(path.c_str(), "wb")) == nullptr) {
            error = path + ": " + std::strerror(errno);
            written.clear();
            return false;
        }
        return true;
    }
    target = path;
    struct stat link {};
    // Only a link that resolves is followed. If realpath fails, target stays the link's own path,
    // and the rename then replaces the link itself.
    if (exists && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        // The link stays; the file it names is replaced.
        if (char* real = realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    const size_t dot = base.rfind('.');
    // A leading dot, as in ".config", is not taken as an extension. "clip.mp4" splits into "clip"
    // and ".mp4".
    const std::string extension = dot == std::string::npos || dot == 0 ? "" : base.substr(dot);
    base.resize(base.size() - extension.size());
    if (base.size() > 200) base.resize(200);  // room for the dot and the random part
    // "out/clip.mp4" becomes "out/.clip.XXXXXX.mp4". mkstemps replaces the six X's and leaves a
    // suffix of the extension's length untouched.
    std::string temporary = dir + "." + base + ".XXXXXX" + extension;
    const int fd = mkstemps(temporary.data(), static_cast<int>(extension.size()));
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    written = temporary;
    // mkstemps makes it 0600; the finished file gets the mode a plain write would give it.
    (void)fchmod(fd, exists ? info.st_mode & 07777 : newFileMode());
    if (!withStream) {
        ::close(fd);
        return true;
    }
    if ((file = fdopen(fd, "wb")) == nullptr) {
        error = path + ": " + std::strerror(errno);
        ::close(fd);
        discard();
        return false;
    }
    return true;
}

bool OutputFile::close(std::string& error) {
    // With no stream open, success means something is still pending: an open without a stream, or
    // a close already done. After a discard it is false.
    if (file == nullptr) return !written.empty();
    bool ok = std::fflush(file) == 0 && !std::ferror(file);
    // errno is taken right after the flush, so that fclose cannot overwrite it. If it is zero, the
    // message falls back to EIO.
    int code = errno;
    if (file != stdout && std::fclose(file) != 0 && ok) {
        ok = false;
        code = errno;
    }
    file = nullptr;
    if (ok) return true;
    error = (target == "-" ? std::string("standard output") : target) + ": " + std::strerror(code != 0 ? code : EIO);
    discard();
    return false;
}

bool OutputFile::commit(std::string& error) {
    if (!close(error)) return false;
    // A direct place is already the final place, so there is nothing to rename.
    if (!direct() && std::rename(written.c_str(), target.c_str()) != 0) {
        error = target + ": " + std::strerror(errno);
        discard();
        return false;
    }
    // Cleared so that the destructor's discard leaves the finished file alone.
    written.clear();
    return true;
}

void OutputFile::discard() {
    if (file != nullptr && file != stdout) std::fclose(file);
    file = nullptr;
    if (!written.empty() && !direct()) unlink(written.c_str());
    written.clear();
}

}  // namespace lumiroll
