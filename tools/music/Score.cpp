/*
 * Provides the timing and note-text arithmetic behind the composition and the growable grid it is
 * written on. fitTempos picks one tempo per row from rowSamples so that rows add up to a target
 * length. noteNumber and parseLine turn text like "E5/3" into note numbers and row counts. Score
 * grows its cell vector a whole row at a time as cells are written and cuts row ranges into
 * Patterns.
 */
#include "Score.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace lumiroll::music {

// Integer division rounds each tick down before the multiplication by ticks: at tempo 125, 110250
// / 125 = 882 samples a tick and 7 × 882 = 6174 a row.
int64_t rowSamples(int tempo) { return int64_t{ticksPerRow} * (renderRate * 5 / 2 / tempo); }

std::vector<int> fitTempos(const std::vector<double>& weights, int64_t samples) {
    constexpr int64_t tolerance = renderRate * 2 / 1000;  // 2 ms
    double total = 0;
    for (const double weight : weights) total += weight;
    std::vector<int> tempos;
    double sum = 0;
    int64_t elapsed = 0;
    int previous = 0;
    for (const double weight : weights) {
        sum += weight;
        // Targets are cumulative and elapsed sums the rows actually chosen, so one row's rounding
        // is made up by later rows instead of piling up.
        const auto target = int64_t(std::llround(double(samples) * sum / total));
        int best = 32;
        for (int tempo = 32; tempo <= 255; ++tempo) {
            // Strict less-than keeps the slowest of equally close tempos.
            if (std::llabs(elapsed + rowSamples(tempo) - target) <
                std::llabs(elapsed + rowSamples(best) - target)) {
                best = tempo;
            }
        }
        // The previous tempo wins whenever it lands within 88 samples of the target, even if
        // another tempo would be closer.
        if (previous != 0 && std::llabs(elapsed + rowSamples(previous) - target) <= tolerance) {
            best = previous;
        }
        tempos.push_back(best);
        elapsed += rowSamples(best);
        previous = best;
    }
    return tempos;
}

int noteNumber(std::string_view name) {
    static constexpr int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("note");
    int note = steps[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') note += 1, ++at;
    if (name[at] == 'b') note -= 1, ++at;
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') throw std::invalid_argument("note");
    // Adds 12 per octave plus one: "A4" is 9 + 60 = 69, "Cb4" is 0 - 1 + 60 = 59.
    return note + 12 * (name[at] - '0' + 1);
}

std::vector<Step> parseLine(std::string_view text) {
    std::vector<Step> steps;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == '|') {
            ++at;
            continue;
        }
        const size_t end = std::min(text.find_first_of(" |", at), text.size());
        const std::string_view token = text.substr(at, end - at);
        const size_t slash = token.find('/');
        if (slash == std::string_view::npos) throw std::invalid_argument("step without length");
        const std::string_view pitch = token.substr(0, slash);
        steps.push_back({pitch == "-" ? -1 : noteNumber(pitch),
                         std::atoi(std::string(token.substr(slash + 1)).c_str())});
        at = end;
    }
    return steps;
}

Cell& Score::at(int row, int channel) {
    const size_t index = size_t(row) * size_t(channels) + size_t(channel);
    // Grows to whole rows through `row`, keeping rows() exact; growing can move the cells, so
    // references returned by earlier at() calls no longer hold.
    if (index >= cells.size()) cells.resize((size_t(row) + 1) * size_t(channels));
    return cells[index];
}

const Cell* Score::find(int row, int channel) const {
    const size_t index = size_t(row) * size_t(channels) + size_t(channel);
    return index < cells.size() ? &cells[index] : nullptr;
}

void Score::note(int row, int channel, int note, int instrument, int volume) {
    // Command and parameter are left alone, so a note and an effect can go into one cell in either
    // order.
    Cell& cell = at(row, channel);
    cell.note = int16_t(note);
    cell.instrument = uint8_t(instrument);
    cell.volume = int16_t(volume);
}

void Score::release(int row, int channel) {
    Cell& cell = at(row, channel);
    if (cell.note == noNote) cell.note = noteOff;
}

void Score::command(int row, int channel, char letter, int parameter) {
    Cell& cell = at(row, channel);
    cell.command = effect(letter);
    cell.parameter = uint8_t(parameter);
}

Pattern Score::pattern(int first, int count) const {
    Pattern pattern(count, channels);
    for (int row = 0; row < count; ++row) {
        for (int channel = 0; channel < channels; ++channel) {
            // Rows past the end of the grid stay empty cells.
            if (const Cell* cell = find(first + row, channel)) pattern.at(row, channel) = *cell;
        }
    }
    return pattern;
}

}  // namespace lumiroll::music
