#include "display/PixelConverter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "display/PixelConverterPaths.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#include <unistd.h>
#define LUMIROLL_GUARD_PAGE 1
#else
#define LUMIROLL_GUARD_PAGE 0
#endif

namespace lumiroll {
namespace {

enum class Format { copy32, swap32, rgb24, bgr24, rgb565, bgr565, rgb555, bgr555 };

unsigned bytesPerPixel(Format format) {
    switch (format) {
        case Format::copy32:
        case Format::swap32: return 4;
        case Format::rgb24:
        case Format::bgr24: return 3;
        default: return 2;
    }
}

// What one source pixel must become, written out from the channel layout of each format
// (independently of the converters' own formulas).
std::vector<uint8_t> expectedBytes(Format format, uint32_t s) {
    const uint32_t b = s & 0xFF, g = s >> 8 & 0xFF, r = s >> 16 & 0xFF;
    const auto littleEndian = [](uint32_t value, unsigned bytes) {
        std::vector<uint8_t> out;
        for (unsigned i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> 8 * i));
        return out;
    };
    const auto u8 = [](uint32_t v) { return static_cast<uint8_t>(v); };
    switch (format) {
        case Format::copy32: return littleEndian(s, 4);
        case Format::swap32: return littleEndian(b << 16 | g << 8 | r, 4);
        case Format::rgb24: return {u8(b), u8(g), u8(r)};
        case Format::bgr24: return {u8(r), u8(g), u8(b)};
        case Format::rgb565: return littleEndian((r >> 3) << 11 | (g >> 2) << 5 | b >> 3, 2);
        case Format::bgr565: return littleEndian((b >> 3) << 11 | (g >> 2) << 5 | r >> 3, 2);
        case Format::rgb555: return littleEndian((r >> 3) << 10 | (g >> 3) << 5 | b >> 3, 2);
        case Format::bgr555: return littleEndian((b >> 3) << 10 | (g >> 3) << 5 | r >> 3, 2);
    }
    return {};
}

// Every way a row can be converted: the public converters and each path behind them.
struct Path {
    const char* name;
    PixelConverter convert;
    Format format;
};

const std::vector<Path>& allPaths() {
    using namespace pixelpath;
    static const std::vector<Path> paths = {
        {"convertCopy32", convertCopy32, Format::copy32},
        {"convertSwap32", convertSwap32, Format::swap32},
        {"convertRgb24", convertRgb24, Format::rgb24},
        {"convertBgr24", convertBgr24, Format::bgr24},
        {"convertRgb565", convertRgb565, Format::rgb565},
        {"convertBgr565", convertBgr565, Format::bgr565},
        {"convertRgb555", convertRgb555, Format::rgb555},
        {"convertBgr555", convertBgr555, Format::bgr555},
        {"copy32PerPixel", copy32PerPixel, Format::copy32},
        {"swap32PerPixel", swap32PerPixel, Format::swap32},
        {"rgb24PerPixel", rgb24PerPixel, Format::rgb24},
        {"bgr24PerPixel", bgr24PerPixel, Format::bgr24},
        {"rgb565PerPixel", rgb565PerPixel, Format::rgb565},
        {"bgr565PerPixel", bgr565PerPixel, Format::bgr565},
        {"rgb555PerPixel", rgb555PerPixel, Format::rgb555},
        {"bgr555PerPixel", bgr555PerPixel, Format::bgr555},
#if LUMIROLL_PIXEL_SSE2
        {"copy32Sse2", copy32Sse2, Format::copy32},
        {"rgb24Sse2", rgb24Sse2, Format::rgb24},
        {"rgb565Sse2", rgb565Sse2, Format::rgb565},
        {"bgr565Sse2", bgr565Sse2, Format::bgr565},
        {"rgb555Sse2", rgb555Sse2, Format::rgb555},
        {"bgr555Sse2", bgr555Sse2, Format::bgr555},
#endif
    };
    return paths;
}

// Holds a source row so that its last pixel is the last readable word: with POSIX the row
// ends where a PROT_NONE page begins, so reading past count faults; elsewhere the row is a
// heap block of its own, whose overread AddressSanitizer reports.
class GuardedSource {
public:
    explicit GuardedSource(size_t capacity) {
#if LUMIROLL_GUARD_PAGE
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        dataBytes_ = (capacity * 4 + page - 1) / page * page;
        mappedBytes_ = dataBytes_ + page;
        void* map = mmap(nullptr, mappedBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                         -1, 0);
        if (map == MAP_FAILED) return;
        base_ = static_cast<uint8_t*>(map);
        if (mprotect(base_ + dataBytes_, page, PROT_NONE) != 0) {
            munmap(base_, mappedBytes_);
            base_ = nullptr;
        }
#else
        (void)capacity;
#endif
    }
    ~GuardedSource() {
#if LUMIROLL_GUARD_PAGE
        if (base_) munmap(base_, mappedBytes_);
#endif
    }
    GuardedSource(const GuardedSource&) = delete;
    GuardedSource& operator=(const GuardedSource&) = delete;

    bool ready() const { return !LUMIROLL_GUARD_PAGE || base_ != nullptr; }

    // Copies the pixels in so that they end at the guard and returns where they start.
    const uint32_t* place(const std::vector<uint32_t>& pixels) {
#if LUMIROLL_GUARD_PAGE
        uint8_t* start = base_ + dataBytes_ - pixels.size() * 4;
#else
        heap_ = std::make_unique<uint32_t[]>(pixels.size() + (pixels.empty() ? 1 : 0));
        uint8_t* start = reinterpret_cast<uint8_t*>(heap_.get());
#endif
        if (!pixels.empty()) std::memcpy(start, pixels.data(), pixels.size() * 4);
        return reinterpret_cast<const uint32_t*>(start);
    }

private:
    uint8_t* base_ = nullptr;
    size_t dataBytes_ = 0;
    size_t mappedBytes_ = 0;
    std::unique_ptr<uint32_t[]> heap_;
};

constexpr uint8_t guardByte = 0xA5;
constexpr size_t guardBytes = 32;

// Converts the pixels with the path into a destination fenced by guard bytes on both sides,
// starting `misalign` bytes past an aligned position, and checks every byte written.
void expectConverts(const Path& path, GuardedSource& guarded, const std::vector<uint32_t>& pixels,
                    size_t misalign) {
    const size_t count = pixels.size();
    const unsigned size = bytesPerPixel(path.format);
    std::vector<uint8_t> expected(guardBytes + misalign, guardByte);
    for (uint32_t s : pixels) {
        const std::vector<uint8_t> bytes = expectedBytes(path.format, s);
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    }
    expected.insert(expected.end(), guardBytes, guardByte);

    std::vector<uint8_t> destination(expected.size(), guardByte);
    path.convert(guarded.place(pixels), destination.data() + guardBytes + misalign,
                 static_cast<unsigned>(count));
    for (size_t i = 0; i < destination.size(); ++i) {
        if (destination[i] == expected[i]) continue;
        const long offset = static_cast<long>(i - guardBytes - misalign);
        ADD_FAILURE() << path.name << " count " << count << ": byte " << offset << " (pixel "
                      << (offset < 0 ? -1 : offset / static_cast<long>(size)) << ") is "
                      << int{destination[i]} << ", expected " << int{expected[i]}
                      << (offset < 0 || offset >= long(count * size) ? " (guard)" : "");
        return;
    }
}

TEST(PixelConverter, SelectionTable) {
    struct Case {
        uint32_t bits, red, green, blue;
        PixelConverter expected;
    } cases[] = {
        {32, 0xFF0000, 0xFF00, 0xFF, convertCopy32},
        {32, 0xFF, 0xFF00, 0xFF0000, convertSwap32},
        {24, 0xFF0000, 0xFF00, 0xFF, convertRgb24},
        {24, 0xFF, 0xFF00, 0xFF0000, convertBgr24},
        {16, 0xF800, 0x7E0, 0x1F, convertRgb565},
        {16, 0x1F, 0x7E0, 0xF800, convertBgr565},
        {16, 0x7C00, 0x3E0, 0x1F, convertRgb555},
        {16, 0x1F, 0x3E0, 0x7C00, convertBgr555},
        // Nothing else, not even a near miss.
        {32, 0xFF0000, 0xFF00, 0x1F, nullptr},
        {15, 0x7C00, 0x3E0, 0x1F, nullptr},  // 5-5-5 must come as bit count 16
        {8, 0, 0, 0, nullptr},
        {8, 0xE0, 0x1C, 0x3, nullptr},
        {24, 0xF800, 0x7E0, 0x1F, nullptr},
        {16, 0xFF0000, 0xFF00, 0xFF, nullptr},
        {32, 0xFF000000, 0xFF0000, 0xFF00, nullptr},
        {16, 0x7C00, 0x7E0, 0x1F, nullptr},
        {0, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selectPixelConverter(c.bits, c.red, c.green, c.blue), c.expected)
            << c.bits << " bits, masks " << std::hex << c.red << " " << c.green << " " << c.blue;
}

// Each value is run as a row of 17 equal pixels, so that it passes both the block step and the
// single-pixel rest of every path of its format.
TEST(PixelConverter, NamedValues) {
    struct Case {
        Format format;
        uint32_t pixel;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {Format::rgb565, 0x00FFFFFF, {0xFF, 0xFF}},
        {Format::rgb565, 0x00FF0000, {0x00, 0xF8}},
        {Format::rgb565, 0x0000FF00, {0xE0, 0x07}},
        {Format::rgb565, 0x000000FF, {0x1F, 0x00}},
        {Format::rgb565, 0x00070307, {0x00, 0x00}},  // every channel below the kept bits
        {Format::rgb565, 0xFF000000, {0x00, 0x00}},  // the top byte never shows
        {Format::bgr565, 0x00FF0000, {0x1F, 0x00}},
        {Format::bgr565, 0x000000FF, {0x00, 0xF8}},
        {Format::bgr565, 0x0000FF00, {0xE0, 0x07}},
        {Format::rgb555, 0x00FFFFFF, {0xFF, 0x7F}},  // bit 15 stays 0
        {Format::rgb555, 0xFFFFFFFF, {0xFF, 0x7F}},
        {Format::rgb555, 0x0000FF00, {0xE0, 0x03}},
        {Format::rgb555, 0x00FF0000, {0x00, 0x7C}},
        {Format::bgr555, 0x00FF0000, {0x1F, 0x00}},
        {Format::bgr555, 0x000000FF, {0x00, 0x7C}},
        {Format::bgr555, 0x00070707, {0x00, 0x00}},
        {Format::swap32, 0x00112233, {0x11, 0x22, 0x33, 0x00}},  // 0x00332211
        {Format::swap32, 0xAB112233, {0x11, 0x22, 0x33, 0x00}},  // top byte dropped
        {Format::rgb24, 0x00112233, {0x33, 0x22, 0x11}},
        {Format::rgb24, 0xAB112233, {0x33, 0x22, 0x11}},
        {Format::bgr24, 0x00112233, {0x11, 0x22, 0x33}},
        {Format::copy32, 0xAB112233, {0x33, 0x22, 0x11, 0xAB}},  // top byte kept
    };
    GuardedSource guarded(17);
    ASSERT_TRUE(guarded.ready());
    for (const Case& c : cases) {
        ASSERT_EQ(expectedBytes(c.format, c.pixel), c.bytes) << std::hex << c.pixel;
        for (const Path& path : allPaths())
            if (path.format == c.format)
                expectConverts(path, guarded, std::vector<uint32_t>(17, c.pixel), 0);
    }
}

// Random pixels (top bytes included) for every count from 0 to 40 and a few beyond, through
// every path: blocks and single pixels agree with the formula, nothing is written outside the
// row and no source pixel past count is read.
TEST(PixelConverter, EveryPathMatchesFormulaForEveryCount) {
    std::vector<unsigned> counts;
    for (unsigned count = 0; count <= 40; ++count) counts.push_back(count);
    for (unsigned count : {63u, 64u, 65u, 319u, 320u}) counts.push_back(count);

    std::mt19937 random(20240601);
    GuardedSource guarded(320);
    ASSERT_TRUE(guarded.ready());
    for (const Path& path : allPaths()) {
        for (unsigned count : counts) {
            std::vector<uint32_t> pixels(count);
            for (uint32_t& pixel : pixels) pixel = static_cast<uint32_t>(random());
            expectConverts(path, guarded, pixels, count % 4);
        }
    }
}

}  // namespace
}  // namespace lumiroll
