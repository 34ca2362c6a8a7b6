/*
 * Checks and creates output locations before anything is written. fileProblem and directoryProblem
 * return a readable reason or an empty string, and makeDirectories creates a path parents first.
 * Each of them climbs through parentOf, which works on the path text only.
 */
#include "capture/OutputPlaces.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lumiroll {
namespace {

// Trailing slashes are dropped first: "a/b/" gives "a", "name" gives ".", "/x" gives "/", and "/"
// stays "/".
std::string parentOf(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    const size_t slash = p.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return p.substr(0, slash);
}

// Empty when `dir` is an existing directory we may create files in.
std::string writableDirectory(const std::string& dir) {
    struct stat info {};
    if (stat(dir.c_str(), &info) != 0) return dir + " does not exist";
    if (!S_ISDIR(info.st_mode)) return dir + " is not a directory";
    // W_OK is needed to create entries and X_OK to reach them.
    if (access(dir.c_str(), W_OK | X_OK) != 0) return dir + " is not writable (" + std::strerror(errno) + ")";
    return {};
}

}  // namespace

std::string fileProblem(const std::string& file) {
    struct stat info {};
    // An existing non-directory must itself be writable. Its directory is then checked as well,
    // since a temporary is created beside the file.
    if (stat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return file + " is a directory";
    if (stat(file.c_str(), &info) == 0 && access(file.c_str(), W_OK) != 0)
        return file + " is not writable (" + std::strerror(errno) + ")";
    return writableDirectory(parentOf(file));
}

std::string directoryProblem(const std::string& dir) {
    struct stat info {};
    if (stat(dir.c_str(), &info) == 0) return writableDirectory(dir);
    // Missing: the nearest existing ancestor must be a directory we can create entries in.
    std::string ancestor = dir;
    while (true) {
        const std::string parent = parentOf(ancestor);
        // parentOf returns "." for "." and "/" for "/", so the climb ends there when nothing on
        // the path exists.
        if (parent == ancestor) return "cannot create " + dir;
        ancestor = parent;
        if (stat(ancestor.c_str(), &info) == 0) break;
        // Any error other than ENOENT, such as EACCES, stops the climb with that error.
        if (errno != ENOENT) return "cannot create " + dir + ": " + std::strerror(errno);
    }
    const std::string problem = writableDirectory(ancestor);
    return problem.empty() ? problem : "cannot create " + dir + ": " + problem;
}

bool makeDirectories(const std::string& dir, std::string& error) {
    struct stat info {};
    if (stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
    const std::string parent = parentOf(dir);
    // The parents are made first, by recursion that stops at "." or "/".
    if (parent != dir && !makeDirectories(parent, error)) return false;
    // EEXIST is accepted, for a directory that appeared between the stat and the mkdir.
    if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
        error = "cannot create " + dir + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace lumiroll
