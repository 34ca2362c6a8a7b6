/*
 * Saves a frame as a PNG named after the show's millisecond. It encodes the whole image in memory,
 * writes it to a ".part" file, then removes any old file of that name and renames the part into
 * place.
 */
#include "viewer/Screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "image/PngEncoder.h"

namespace lumiroll {

std::string screenshotName(int32_t showMs) {
    char name[32];
    // Negative times are named as 0. For example, 65433 gives "lumiroll-065433.png".
    std::snprintf(name, sizeof name, "lumiroll-%06d.png", showMs < 0 ? 0 : showMs);
    return name;
}

bool saveScreenshot(const uint32_t* frame, int32_t width, int32_t height, int32_t showMs, std::string& name,
                    std::string& error) {
    name = screenshotName(showMs);
    const std::vector<uint8_t> png = encodePng(frame, width, height);
    const std::string partial = name + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + name + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // errno is saved straight after the write, because fclose may change it.
    const int writeErrno = errno;
    if (std::fclose(file) != 0 || !written) {
        // The reason given is the close's when the write itself succeeded, and the write's
        // otherwise.
        error = "cannot write " + name + ": " + std::strerror(written ? errno : writeErrno);
        // The partial file is removed on each failure after it was opened, and the error names the
        // intended file.
        std::remove(partial.c_str());
        return false;
    }
    std::remove(name.c_str());  // rename does not replace a file on Windows
    if (std::rename(partial.c_str(), name.c_str()) != 0) {
        error = "cannot write " + name + ": " + std::strerror(errno);
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace lumiroll
