#pragma once
#include <string_view>
#include <vector>

#include "ItWriter.h"

// What the composition is written on: one long grid of rows and channels, cut into patterns at
// the end, and the timing arithmetic that places rows on given times.
namespace lumiroll::music {

constexpr int rowsPerBeat = 4;
constexpr int ticksPerRow = 7;
constexpr int renderRate = 44100;

// Samples one row lasts at `tempo`, as libopenmpt plays Impulse Tracker timing at 44100 Hz:
// a tick is 2.5 / tempo seconds, rounded down to whole samples.
int64_t rowSamples(int tempo);

// One tempo per row such that the rows together last `samples` (within a fraction of a row),
// each lasting in proportion to its weight. The tempo changes only when the time it drifts by
// would exceed a millisecond or two, so most rows keep the tempo of the row before.
std::vector<int> fitTempos(const std::vector<double>& weights, int64_t samples);

// A pitch in scientific notation ("A4" = 69, "C#5" = 73); the tracker writes middle C (60) C-5.
int noteNumber(std::string_view name);

// A line of notes: "E5/3 -/2 G#4/4 | A4/8": pitch (or "-" for a rest) and length in rows;
// bar lines are for the reader only.
struct Step {
    int note;  // -1 = rest
    int rows;
};
std::vector<Step> parseLine(std::string_view text);

class Score {
public:
    explicit Score(int channels) : channels(channels) {}

    Cell& at(int row, int channel);
    const Cell* find(int row, int channel) const;
    void note(int row, int channel, int note, int instrument, int volume);
    // A note-off, unless the cell already holds a note.
    void release(int row, int channel);
    void command(int row, int channel, char letter, int parameter);
    int rows() const { return int(cells.size()) / channels; }

    // The grid from `first` to `first + count` as a pattern.
    Pattern pattern(int first, int count) const;

    const int channels;

private:
    std::vector<Cell> cells;
};

}  // namespace lumiroll::music
