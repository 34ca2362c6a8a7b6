#include "audio/ModuleDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/ResourceIds.h"
#include "platform/Resources.h"

namespace lumiroll {
namespace {

constexpr int32_t rate = 44100;

// The first `frames` frames of the show's module, read in portions of `portion` frames.
std::vector<int16_t> readInPortions(size_t frames, size_t portion) {
    const auto decoder = ModuleDecoder::load(findResource(musicResource), rate);
    EXPECT_NE(decoder, nullptr);
    if (decoder == nullptr) return {};
    std::vector<int16_t> out(frames * 2);
    for (size_t done = 0; done < frames;) {
        const size_t count = decoder->read(out.data() + done * 2, std::min(portion, frames - done));
        EXPECT_GT(count, 0u);
        if (count == 0) break;
        done += count;
    }
    return out;
}

// Where two renderings part, as a frame number; their size when they do not.
size_t firstDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    return size_t(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin()) / 2;
}

// libopenmpt alone renders the show's module differently when read 1024 frames at a time than
// in one go, from its tempo change at 14 s on; through the decoder every device hears the same.
TEST(ModuleDecoder, SameSamplesHoweverTheyAreRead) {
    constexpr size_t frames = 16 * rate;
    const std::vector<int16_t> whole = readInPortions(frames, frames);
    ASSERT_NE(std::count(whole.begin(), whole.end(), int16_t{0}), std::ptrdiff_t(whole.size()));
    for (const size_t portion : {size_t{1024}, size_t{1000}, size_t{7919}}) {
        SCOPED_TRACE(portion);
        EXPECT_EQ(firstDifference(readInPortions(frames, portion), whole), frames);
    }
}

TEST(ModuleDecoder, RewindStartsFromTheFirstRowAgain) {
    const auto decoder = ModuleDecoder::load(findResource(musicResource), rate);
    ASSERT_NE(decoder, nullptr);
    std::vector<int16_t> first(rate * 2), again(rate * 2);
    ASSERT_EQ(decoder->read(first.data(), rate), size_t(rate));
    decoder->read(again.data(), 1500);  // stop in the middle of a block
    decoder->rewind();
    ASSERT_EQ(decoder->read(again.data(), rate), size_t(rate));
    EXPECT_EQ(firstDifference(again, first), size_t(rate));
}

TEST(ModuleDecoder, RefusesWhatIsNoModule) {
    const std::vector<uint8_t> garbage(4096, 0x5A);
    EXPECT_EQ(ModuleDecoder::load(garbage, rate), nullptr);
    EXPECT_EQ(ModuleDecoder::load({}, rate), nullptr);
    EXPECT_EQ(ModuleDecoder::load(findResource(musicResource), 0), nullptr);
}

}  // namespace
}  // namespace lumiroll
