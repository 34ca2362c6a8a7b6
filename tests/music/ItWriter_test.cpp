/*
 * Builds a small IT module in memory with writeIt, loads it through libopenmpt and checks its
 * header data, its pattern cells and the sound it renders. All three tests start from smallModule.
 * LoadedModule keeps libopenmpt's log stream, and each test that checks it expects it to stay
 * empty, which shows that the file loaded without complaint.
 */
#include "ItWriter.h"

#include <gtest/gtest.h>

#include <libopenmpt/libopenmpt.hpp>

#include <sstream>

namespace lumiroll::music {
namespace {

// 400 samples of a square wave with a period of 100: 50 at +12000, then 50 at -12000. When
// looping, the loop spans the whole sample.
Sample squareSample(const char* name, bool loop) {
    Sample sample;
    sample.name = name;
    for (int i = 0; i < 400; ++i) sample.pcm.push_back(int16_t(i % 100 < 50 ? 12000 : -12000));
    sample.loop = loop;
    sample.loopEnd = loop ? 400 : 0;
    return sample;
}

// Three channels, two patterns of 32 and 48 rows played as 0 1 0, two samples and one instrument
// with an envelope, at speed 6 and tempo 125: 112 rows of 0.12 s.
Module smallModule() {
    Module module;
    module.name = "small";
    module.channels = 3;
    module.speed = 6;
    module.tempo = 125;
    module.samples = {squareSample("one", true), squareSample("two", false)};
    Instrument instrument;
    instrument.name = "enveloped";
    instrument.sample = 1;
    instrument.newNoteAction = NewNoteAction::noteOff;
    instrument.volumeEnvelope.nodes = {{0, 0}, {4, 64}, {5, 64}, {20, 0}};
    // Node 2 is {5, 64}, so the sustain loop holds the envelope at full volume until the note is
    // released.
    instrument.volumeEnvelope.sustainStart = instrument.volumeEnvelope.sustainEnd = 2;
    Instrument plain;
    plain.name = "plain";
    plain.sample = 2;
    module.instruments = {instrument, plain};

    Pattern first(32, 3);
    first.at(0, 0) = {60, 1, 48, 0, 0};
    // T with 125 repeats the module tempo, so the duration stays unchanged.
    first.at(0, 2) = {noNote, 0, noVolume, effect('T'), 125};  // tempo, written again
    first.at(4, 0) = {62, 1, 48, 0, 0};                         // the same fields: packed short
    first.at(8, 0) = {noteOff, 0, noVolume, 0, 0};
    first.at(16, 1) = {67, 2, noVolume, effect('D'), 0x0F};
    first.at(31, 2) = {noteCut, 0, 40, 0, 0};
    Pattern second(48, 3);
    second.at(47, 1) = {72, 2, 64, effect('H'), 0x44};
    module.patterns = {first, second};
    // 32 + 48 + 32 = 112 rows; at tempo 125 a tick lasts 2.5 / 125 = 0.02 s, and six ticks make
    // 0.12 s per row, 13.44 s in all.
    module.orders = {0, 1, 0};
    return module;
}

struct LoadedModule {
    // Members are built in declaration order, so log exists before it is passed to the module's
    // constructor.
    explicit LoadedModule(const std::vector<uint8_t>& bytes) : module(bytes, log) {}
    std::ostringstream log;
    openmpt::module module;
};

TEST(ItWriter, SmallModuleLoadsAsWritten) {
    const std::vector<uint8_t> bytes = writeIt(smallModule());
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "IMPM");
    LoadedModule loaded(bytes);
    openmpt::module& module = loaded.module;
    EXPECT_EQ(loaded.log.str(), "");
    EXPECT_EQ(module.get_metadata("type"), "it");
    EXPECT_EQ(module.get_metadata("title"), "small");
    EXPECT_EQ(module.get_num_channels(), 3);
    EXPECT_EQ(module.get_num_orders(), 3);
    EXPECT_EQ(module.get_order_pattern(1), 1);
    EXPECT_EQ(module.get_num_patterns(), 2);
    EXPECT_EQ(module.get_pattern_num_rows(0), 32);
    EXPECT_EQ(module.get_pattern_num_rows(1), 48);
    EXPECT_EQ(module.get_sample_names(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(module.get_instrument_names(), (std::vector<std::string>{"enveloped", "plain"}));
    // The tolerance is tight because 112 rows of 0.12 s come to exactly 13.44 s.
    EXPECT_NEAR(module.get_duration_seconds(), 112 * 0.12, 1e-9);
}

TEST(ItWriter, PatternCellsRoundTrip) {
    LoadedModule loaded(writeIt(smallModule()));
    openmpt::module& module = loaded.module;
    // libopenmpt spells notes the tracker's way (C-5 is middle C) and volumes in hex.
    const struct {
        int pattern, row, channel;
        const char* text;
    } cells[] = {
        {0, 0, 0, "C-5 01v30 ..."}, {0, 4, 0, "D-5 01v30 ..."}, {0, 8, 0, "=== .. .. ..."},
        {0, 16, 1, "G-5 02 .. D0F"}, {0, 31, 2, "^^^ ..v28 ..."}, {0, 0, 2, "... .. .. T7D"},
        {1, 47, 1, "C-6 02v40 H44"}, {1, 0, 0, "... .. .. ..."},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.text);
        EXPECT_EQ(module.format_pattern_row_channel(cell.pattern, cell.row, cell.channel), cell.text);
    }
}

TEST(ItWriter, RendersSoundFromItsSamples) {
    LoadedModule loaded(writeIt(smallModule()));
    // 4410 stereo frames are 0.1 s at 44100 Hz, with two int16 values each.
    std::vector<int16_t> frames(2 * 4410);
    ASSERT_EQ(loaded.module.read_interleaved_stereo(44100, 4410, frames.data()), 4410u);
    int loudest = 0;
    for (const int16_t value : frames) loudest = std::max(loudest, std::abs(int{value}));
    // A peak above 1000 shows that the square samples reached the mixer and were not rendered as
    // silence.
    EXPECT_GT(loudest, 1000);
    EXPECT_EQ(loaded.log.str(), "");
}

}  // namespace
}  // namespace lumiroll::music
