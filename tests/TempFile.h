#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lumiroll {

// A file in the temporary directory, removed afterwards; named per process, since test runs of
// other checkouts may share the directory.
struct TempFile {
    explicit TempFile(const std::string& name)
        : path(::testing::TempDir() + "lumiroll-" + std::to_string(getpid()) + "-" + name) {}
    ~TempFile() { std::filesystem::remove(path); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const char* c_str() const { return path.c_str(); }

    void write(const std::vector<uint8_t>& bytes) const {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    const std::string path;
};

}  // namespace lumiroll
