/*
 * Writes a canonical 44-byte PCM WAV header and the samples into one in-memory buffer, then sends
 * it with a single fwrite. The path form wraps the stream form in an OutputFile and runs open,
 * write and commit; the && chain stops at the first failure and leaves its message in `error`.
 */
#include "capture/WavWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "capture/OutputFile.h"

namespace lumiroll {
namespace {

// Stores the low byte first, so the header and samples come out little-endian on any host; put32
// writes its low half first for the same reason.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
void putTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int32_t rate,
              std::string& error) {
    OutputFile file;
    return file.open(path, error) && writeWav(file.stream(), path, samples, rate, error) && file.commit(error);
}

bool writeWav(FILE* file, const std::string& path, const std::vector<int16_t>& samples, int32_t rate,
              std::string& error) {
    constexpr uint32_t channels = 2, bytesPerSample = 2;
    // `samples` holds interleaved left and right values of two bytes each, so 1000 values make
    // 2000 data bytes and 500 stereo frames.
    const uint64_t dataBytes = uint64_t{samples.size()} * bytesPerSample;
    // The RIFF size field stores 36 + dataBytes in 32 bits, so the data must stay at or below
    // 0xFFFFFFFF - 36 bytes, or that sum would wrap.
    if (dataBytes > 0xFFFFFFFFull - 36) {
        error = path + ": too long for a WAV file";
        return false;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    putTag(bytes, "RIFF");
    put32(bytes, static_cast<uint32_t>(36 + dataBytes));
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, channels);
    put32(bytes, static_cast<uint32_t>(rate));
    // Byte rate is rate × 4, so 44100 Hz gives 176400 bytes per second; the block align below is 4
    // and the sample width 16 bits.
    put32(bytes, static_cast<uint32_t>(rate) * channels * bytesPerSample);
    put16(bytes, channels * bytesPerSample);
    put16(bytes, bytesPerSample * 8);
    putTag(bytes, "data");
    put32(bytes, static_cast<uint32_t>(dataBytes));
    // The cast keeps the two's-complement bits, so -1 is written as FF FF.
    for (const int16_t s : samples) put16(bytes, static_cast<uint16_t>(s));

    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace lumiroll
