#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lumiroll {

struct ToolResult {
    int status = -1;  // -1 when ended by a signal
    int signal = 0;
    std::string out, err;
};

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts lumiroll-capture with these arguments, the environment changed by the "NAME=value"
// settings, standard output and error into these descriptors when given.
inline pid_t startTool(const std::vector<std::string>& arguments, const std::vector<std::string>& settings = {},
                       int outFd = -1, int errFd = -1) {
    const pid_t child = fork();
    if (child == 0) {
        if (outFd >= 0) dup2(outFd, STDOUT_FILENO);
        if (errFd >= 0) dup2(errFd, STDERR_FILENO);
        signal(SIGPIPE, SIG_DFL);  // as from a shell, whatever the test runner does
        for (const std::string& s : settings) {
            const size_t equals = s.find('=');
            setenv(s.substr(0, equals).c_str(), s.substr(equals + 1).c_str(), 1);
        }
        std::vector<std::string> all = {LUMIROLL_CAPTURE_TOOL};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// Runs lumiroll-capture with these arguments and "NAME=value" settings, to its end.
inline ToolResult runTool(const std::vector<std::string>& arguments, const std::vector<std::string>& settings = {}) {
    char outName[] = "/tmp/lumiroll-tool-out-XXXXXX";
    char errName[] = "/tmp/lumiroll-tool-err-XXXXXX";
    const int outFd = mkstemp(outName), errFd = mkstemp(errName);
    const pid_t child = startTool(arguments, settings, outFd, errFd);
    int status = 0;
    waitpid(child, &status, 0);
    close(outFd);
    close(errFd);
    ToolResult result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.out = readText(outName);
    result.err = readText(errName);
    unlink(outName);
    unlink(errName);
    return result;
}

// A fresh empty directory, removed with everything in it when the object goes.
struct TempDir {
    std::string path;
    TempDir() {
        char name[] = "/tmp/lumiroll-capture-test-XXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() {
        const std::string command = "rm -rf '" + path + "'";
        if (std::system(command.c_str()) != 0) {
        }
    }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

// The names in a directory, sorted, without "." and "..".
inline std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The lines of a text, without their newlines.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) result.push_back(line);
    return result;
}

}  // namespace lumiroll
