#include <gtest/gtest.h>

#include <libopenmpt/libopenmpt.hpp>

#include <cmath>
#include <sstream>

#include "platform/Resources.h"

namespace lumiroll {
namespace {

constexpr int32_t rate = 44100;
// The scene starts of the show; the music changes section on each of them.
constexpr int32_t sceneStartsMs[] = {14000, 33855, 56436, 63035, 67800,
                                     73350, 80000, 85000, 94000, 97000};

// The show's module, played as the show plays it, rendered once for all tests.
struct ShowModule {
    ShowModule() : bytes(findResource(103)), module(bytes.data(), bytes.size(), log) {
        module.ctl_set_integer("dither", 0);
        module.ctl_set_text("play.at_end", "stop");
        std::vector<int16_t> block(2 * 4096);
        while (const size_t count = module.read_interleaved_stereo(rate, 4096, block.data())) {
            frames.insert(frames.end(), block.begin(), block.begin() + std::ptrdiff_t(2 * count));
        }
    }

    // Loudest sample and RMS from `fromMs` to `toMs`, as fractions of full scale.
    std::pair<double, double> levels(int32_t fromMs, int32_t toMs) const {
        const size_t first = std::min(frames.size(), size_t(fromMs) * rate / 1000 * 2);
        const size_t last = std::min(frames.size(), size_t(toMs) * rate / 1000 * 2);
        double peak = 0, sum = 0;
        for (size_t i = first; i < last; ++i) {
            peak = std::max(peak, std::abs(double(frames[i])));
            sum += double(frames[i]) * frames[i];
        }
        return {peak / 32768, std::sqrt(sum / double(std::max<size_t>(last - first, 1))) / 32768};
    }
    double rmsDb(int32_t fromMs, int32_t toMs) const {
        return 20 * std::log10(levels(fromMs, toMs).second);
    }

    std::span<const uint8_t> bytes;
    std::ostringstream log;
    openmpt::module module;
    std::vector<int16_t> frames;
};

const ShowModule& show() {
    static const ShowModule module;
    return module;
}

TEST(ShowModule, LoadsCleanly) {
    ASSERT_FALSE(show().bytes.empty());
    EXPECT_EQ(std::string(show().bytes.begin(), show().bytes.begin() + 4), "IMPM");
    EXPECT_EQ(show().log.str(), "");  // neither loading nor playing raised a warning
    openmpt::module module(show().bytes.data(), show().bytes.size());
    EXPECT_EQ(module.get_metadata("type"), "it");
    EXPECT_EQ(module.get_num_channels(), 13);
    EXPECT_EQ(module.get_num_samples(), 12);
}

// At least 100 s, the end picture's outro included, and then the end, with a tail that has
// died away.
TEST(ShowModule, LastsPastTheShowAndEndsInSilence) {
    const double seconds = double(show().frames.size() / 2) / rate;
    EXPECT_GE(seconds, 100.0);
    EXPECT_LE(seconds, 180.0);
    const auto lastMs = int32_t(seconds * 1000);
    EXPECT_LT(show().levels(lastMs - 100, lastMs).first, 0.001);
}

// A new pattern starts within one row of every scene start, at the rate the show plays at.
TEST(ShowModule, SectionsStartOnTheSceneStarts) {
    openmpt::module module(show().bytes.data(), show().bytes.size());
    int16_t nothing[2];
    module.read_interleaved_stereo(rate, 0, nothing);  // times are counted in this rate's ticks
    std::vector<std::pair<double, double>> orders;     // start and first row's length, in ms
    for (int32_t order = 0; order < module.get_num_orders(); ++order) {
        const double start = module.set_position_order_row(order, 0) * 1000;
        orders.emplace_back(start, module.set_position_order_row(order, 1) * 1000 - start);
    }
    for (const int32_t sceneMs : sceneStartsMs) {
        SCOPED_TRACE(sceneMs);
        double nearest = 1e9, rowMs = 0;
        for (const auto& [start, row] : orders) {
            if (std::abs(start - sceneMs) < std::abs(nearest - sceneMs)) nearest = start, rowMs = row;
        }
        EXPECT_LT(std::abs(nearest - sceneMs), rowMs);
        EXPECT_LT(std::abs(nearest - sceneMs), 5.0);  // in fact within a few milliseconds
    }
}

TEST(ShowModule, NeverClips) {
    const auto [peak, rms] = show().levels(0, 1'000'000);
    EXPECT_LT(peak, 0.95);
    EXPECT_GT(rms, 0.05);
}

// The medley, the bars and the logo play louder than the title and the calm outro.
TEST(ShowModule, HighPointsAreTheLoudest) {
    const double title = show().rmsDb(0, 14000);
    const double outro = show().rmsDb(97000, 120000);
    for (const auto& [from, to] : {std::pair{33855, 56436}, {63035, 73350}, {80000, 94000}}) {
        SCOPED_TRACE(from);
        EXPECT_GT(show().rmsDb(from, to), title + 2);
        EXPECT_GT(show().rmsDb(from, to), outro + 2);
    }
}

}  // namespace
}  // namespace lumiroll
