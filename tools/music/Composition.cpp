#include "Composition.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string_view>

#include "Score.h"
#include "Synth.h"

namespace lumiroll::music {

namespace {

enum Channel : int {
    kickChannel,
    snareChannel,
    hatChannel,
    percussionChannel,
    bassChannel,
    padChannel,  // three of them
    leadChannel = padChannel + 3,
    echoChannel,
    arpChannel,
    riserChannel,
    controlChannel,  // tempo changes only
    channelCount
};

// Instrument numbers; 1 to 12 play the sample of the same number.
enum InstrumentId : int {
    kick = 1,
    snare,
    closedHat,
    openHat,
    crash,
    tom,
    bass,
    wobble,
    pad,
    lead,
    pluck,
    noise,
    fastWobble,  // the wobble sample with a filter sweep twice as fast
};

constexpr int middleNote = 60;  // drums play their samples as recorded at C-5

struct Chord {
    int root;                // bass note
    std::array<int, 3> pad;  // voicing around middle C
    std::array<int, 4> arp;  // rising chord tones an octave higher
};

const Chord& chordNamed(std::string_view name) {
    static const std::map<std::string_view, Chord> chords = {
        {"Am", {45, {57, 60, 64}, {69, 72, 76, 81}}},  {"F", {41, {57, 60, 65}, {65, 69, 72, 77}}},
        {"Fmaj7", {41, {57, 60, 64}, {65, 69, 72, 76}}}, {"C", {48, {55, 60, 64}, {67, 72, 76, 79}}},
        {"G", {43, {55, 59, 62}, {67, 71, 74, 79}}},   {"E", {40, {56, 59, 64}, {64, 68, 71, 76}}},
        {"Dm", {38, {57, 62, 65}, {62, 65, 69, 74}}},  {"Em", {40, {55, 59, 64}, {64, 67, 71, 76}}},
    };
    const auto found = chords.find(name);
    if (found == chords.end()) throw std::invalid_argument("unknown chord");
    return found->second;
}

struct Bar {
    int row;  // first row in the song
    int rows;
    std::string_view chordName;
    const Chord* chord;
};

// Writes one section. Its bars come as chord names, "Am F C G:12": a bar is 16 rows (four beats
// of four rows) unless a length in rows follows the name.
class SectionWriter {
public:
    SectionWriter(Score& score, int firstRow, std::string_view chords)
        : score(score), firstRow(firstRow) {
        int row = firstRow;
        for (const Bar& bar : barsOf(chords)) {
            bars.push_back(bar);
            bars.back().row = row;
            row += bars.back().rows;
        }
        endRow = row;
    }

    int rows() const { return endRow - firstRow; }
    int barCount() const { return int(bars.size()); }
    int rowOf(int bar) const { return bars[size_t(bar)].row; }

    // Drum lanes, one character a row ('.' = nothing), each as long as the bar:
    //   kick  X x 1-9     snare X x o(ghost) 1-9     hats x c(closed, soft) o O(open)
    //   percussion C c (crash), H M L h m l (toms, loud and soft)
    // A digit d is a hit at volume 7d + 1, for rolls that swell.
    void drums(int bar, std::string_view kicks, std::string_view snares, std::string_view hatLane,
               std::string_view percussion = {}) {
        lane(bar, kickChannel, kicks, [](char c) -> Hit {
            if (c == 'X') return {kick, middleNote, 64};
            if (c == 'x') return {kick, middleNote, 48};
            return digit(kick, middleNote, c);
        });
        lane(bar, snareChannel, snares, [](char c) -> Hit {
            if (c == 'X') return {snare, middleNote, 60};
            if (c == 'x') return {snare, middleNote, 44};
            if (c == 'o') return {snare, middleNote, 18};
            return digit(snare, middleNote, c);
        });
        lane(bar, hatChannel, hatLane, [](char c) -> Hit {
            if (c == 'x') return {closedHat, middleNote, 36};
            if (c == 'c') return {closedHat, middleNote, 20};
            if (c == 'o') return {openHat, middleNote, 26};
            if (c == 'O') return {openHat, middleNote, 38};
            return {};
        });
        lane(bar, percussionChannel, percussion, [](char c) -> Hit {
            switch (c) {
                case 'C': return {InstrumentId::crash, middleNote, 54};
                case 'c': return {InstrumentId::crash, middleNote, 34};
                case 'H': return {tom, 67, 58};
                case 'M': return {tom, 62, 58};
                case 'L': return {tom, 55, 58};
                case 'h': return {tom, 67, 40};
                case 'm': return {tom, 62, 40};
                case 'l': return {tom, 55, 40};
                default: return {};
            }
        });
    }

    void crash(int bar, int volume = 54) {
        score.note(rowOf(bar), percussionChannel, middleNote, InstrumentId::crash, volume);
    }

    // A bass line over one bar: R root, O octave, 5 fifth, L octave below, "-" rest.
    void bassLine(int bar, std::string_view line, int volume, int instrument = bass,
                  int octave = 0) {
        int row = rowOf(bar);
        const int root = bars[size_t(bar)].chord->root + 12 * octave;
        size_t at = 0;
        while (at < line.size()) {
            if (line[at] == ' ') {
                ++at;
                continue;
            }
            const char degree = line[at];
            const size_t slash = line.find('/', at);
            const size_t end = std::min(line.find(' ', at), line.size());
            const int length = std::stoi(std::string(line.substr(slash + 1, end - slash - 1)));
            if (degree != '-') {
                const int offset = degree == 'O' ? 12 : degree == '5' ? 7 : degree == 'L' ? -12 : 0;
                score.note(row, bassChannel, root + offset, instrument, volume);
                score.release(row + length, bassChannel);
            }
            row += length;
            at = end;
        }
        if (row != rowOf(bar) + bars[size_t(bar)].rows) throw std::invalid_argument("bass bar length");
    }

    // The same bass line in every bar from `first` on.
    void bassLines(int first, int last, std::string_view line, int volume, int instrument = bass,
                   int octave = 0) {
        for (int bar = first; bar <= last; ++bar) bassLine(bar, line, volume, instrument, octave);
    }

    // Pad chords from bar `first` to `last`, struck again whenever the chord changes.
    void pads(int first, int last, int volume) {
        for (int bar = first; bar <= last; ++bar) {
            if (bar != first && bars[size_t(bar)].chordName == bars[size_t(bar - 1)].chordName) continue;
            for (int voice = 0; voice < 3; ++voice) {
                score.note(rowOf(bar), padChannel + voice, bars[size_t(bar)].chord->pad[size_t(voice)], pad,
                           volume);
            }
        }
    }

    void padsOff(int row) {
        for (int voice = 0; voice < 3; ++voice) score.release(row, padChannel + voice);
    }

    // Arpeggios through the chord tones: "up" and "updown" in sixteenths, "eighths" rising in
    // eighths. `fade` lowers the volume by that much each bar.
    void arpeggios(int first, int last, std::string_view shape, int volume, int fade = 0) {
        static constexpr int upDown[] = {0, 1, 2, 3, 2, 1};
        for (int bar = first; bar <= last; ++bar) {
            const Bar& b = bars[size_t(bar)];
            for (int step = 0; step < b.rows; ++step) {
                int tone = -1;
                if (shape == "up") tone = step % 4;
                if (shape == "updown") tone = upDown[step % 6];
                if (shape == "eighths" && step % 2 == 0) tone = step / 2 % 4;
                if (tone < 0) continue;
                const int accent = step % 4 == 0 ? 6 : 0;
                score.note(b.row + step, arpChannel, b.chord->arp[size_t(tone)], pluck,
                           std::max(4, volume + accent - fade * (bar - first)));
            }
        }
    }

    // The lead over the whole section, from its first row; the line must fill the section.
    void melody(std::string_view line, int volume) {
        int row = firstRow;
        for (const Step step : parseLine(line)) {
            if (step.note >= 0) {
                score.note(row, leadChannel, step.note, lead, volume);
                score.release(row + step.rows, leadChannel);
            }
            row += step.rows;
        }
        if (row != endRow) throw std::invalid_argument("melody length");
    }

    // Noise rising in pitch and volume from `fromRow` to the end of the section, cut there.
    void riser(int fromRow, int startVolume, int endVolume) {
        const int length = endRow - fromRow;
        for (int step = 0; step < length; ++step) {
            Cell& cell = score.at(fromRow + step, riserChannel);
            if (step == 0) {
                cell.note = middleNote;
                cell.instrument = noise;
            }
            cell.volume = int16_t(startVolume + (endVolume - startVolume) * step / length);
            cell.command = effect('F');
            cell.parameter = 1;
        }
        score.at(endRow, riserChannel).note = noteCut;
    }

private:
    struct Hit {
        int instrument = 0;
        int note = 0;
        int volume = 0;
    };

    static Hit digit(int instrument, int note, char c) {
        if (c < '1' || c > '9') return {};
        return {instrument, note, std::min(64, 7 * (c - '0') + 1)};
    }

    template <typename Decode>
    void lane(int bar, int channel, std::string_view hits, Decode decode) {
        if (hits.empty()) return;
        const Bar& b = bars[size_t(bar)];
        if (int(hits.size()) != b.rows) throw std::invalid_argument("drum lane length");
        for (int step = 0; step < b.rows; ++step) {
            const Hit hit = decode(hits[size_t(step)]);
            if (hit.instrument != 0) score.note(b.row + step, channel, hit.note, hit.instrument, hit.volume);
        }
    }

    static std::vector<Bar> barsOf(std::string_view chords) {
        std::vector<Bar> result;
        size_t at = 0;
        while (at < chords.size()) {
            if (chords[at] == ' ' || chords[at] == '|') {
                ++at;
                continue;
            }
            const size_t end = std::min(chords.find_first_of(" |", at), chords.size());
            std::string_view token = chords.substr(at, end - at);
            int rows = 16;
            if (const size_t colon = token.find(':'); colon != std::string_view::npos) {
                rows = std::stoi(std::string(token.substr(colon + 1)));
                token = token.substr(0, colon);
            }
            result.push_back({0, rows, token, &chordNamed(token)});
            at = end;
        }
        return result;
    }

    Score& score;
    int firstRow;
    int endRow;
    std::vector<Bar> bars;
};

// The grooves.
namespace groove {
constexpr std::string_view halfKick = "X.........x.....";
constexpr std::string_view halfKick2 = "X.....x...x.....";
constexpr std::string_view halfSnare = "........X.......";
constexpr std::string_view halfSnare2 = "........X.....o.";
constexpr std::string_view halfHats = "x.c.x.c.x.c.x.c.";
constexpr std::string_view halfHats2 = "x.c.x.c.x.c.x.o.";
constexpr std::string_view stepKick = "X.........X.....";
constexpr std::string_view stepKick2 = "X.........X...x.";
constexpr std::string_view stepSnare = "....X.......X...";
constexpr std::string_view stepSnare2 = "....X..o....X..o";
constexpr std::string_view stepHats = "x.cxx.c.O.cxx.c.";
constexpr std::string_view stepHats2 = "x.cxx.cxO.cxx.o.";
constexpr std::string_view fourKick = "X...X...X...X...";
constexpr std::string_view fourSnare = "....X.......X...";
constexpr std::string_view fourHats = "c.O.c.O.c.O.c.O.";
constexpr std::string_view none16 = "................";
}  // namespace groove

// Two-step drums over bars first..last, the fourth bar of every four varied.
void twoStep(SectionWriter& w, int first, int last) {
    for (int bar = first; bar <= last; ++bar) {
        const bool varied = (bar - first) % 4 == 3;
        const bool odd = (bar - first) % 2 == 1;
        w.drums(bar, odd ? groove::stepKick2 : groove::stepKick, varied ? groove::stepSnare2 : groove::stepSnare,
                varied ? groove::stepHats2 : groove::stepHats);
    }
}

void halfTime(SectionWriter& w, int first, int last) {
    for (int bar = first; bar <= last; ++bar) {
        const bool varied = (bar - first) % 4 == 3;
        w.drums(bar, (bar - first) % 2 == 1 ? groove::halfKick2 : groove::halfKick,
                varied ? groove::halfSnare2 : groove::halfSnare, varied ? groove::halfHats2 : groove::halfHats);
    }
}

// --- The sections, one per scene of the show. ---

// 0 ms, the title over the starfield: pad alone, then arpeggios, bass and a first phrase; hats
// and a snare roll with a riser lead into the landscape.
void title(SectionWriter& w) {
    w.pads(0, 9, 40);
    w.arpeggios(2, 9, "eighths", 14);
    w.bassLines(4, 9, "R/16", 34);
    w.melody("-/16 -/16 -/16 -/16 | E5/16 | G5/8 E5/8 | D5/16 | B4/12 -/4 | -/16 -/16", 30);
    w.drums(6, groove::none16, groove::none16, "....c.......c...");
    w.drums(7, groove::none16, groove::none16, "..c...c...c...c.");
    w.drums(8, "X.......X.......", groove::none16, "c.c.c.c.c.c.c.c.");
    w.drums(9, "X.......X...X.X.", "..2.3.4.45566789", "x.x.x.x.x.x.x.x.");
    w.riser(w.rowOf(8), 4, 40);
}

// 14000 ms, the landscape descending: the half-time groove and a slow theme.
void descent(SectionWriter& w) {
    w.crash(0);
    halfTime(w, 0, 12);
    w.drums(13, "X.......X.....X.", "....X...4.5.6789", "x.x.x.x.........", "........h.m.l.L.");
    w.bassLines(0, 12, "R/6 R/4 R/2 O/2 5/2", 46);
    w.bassLine(13, "R/4 R/4 O/4 R/4", 46);
    w.pads(0, 13, 34);
    w.arpeggios(0, 13, "updown", 14);
    w.melody("-/16 -/16 -/16 -/16 | E5/16 | G5/8 C6/8 | D6/16 | B5/8 G5/8 | C6/16 | E6/8 D6/8 "
             "| C6/16 | A5/8 F5/8 | D6/12 C6/4 | B5/8 G#5/8",
             42);
}

// 33855 ms, the medley cutting every beat: two-step drums, driving bass, the main theme.
void medley(SectionWriter& w) {
    for (const int bar : {0, 4, 8, 12}) w.crash(bar);
    twoStep(w, 0, 6);
    w.drums(7, groove::stepKick, "....X.......X.XX", "x.cxx.cxx.cxx.cx");
    twoStep(w, 8, 14);
    w.drums(15, "X.......X.......", "....X...5.6.7789", "x.x.x.x.........", "........H.M.L.L.");
    w.drums(16, "X.", "9.", "..");
    w.bassLines(0, 15, "R/2 R/2 O/2 R/2 R/2 O/2 R/2 5/2", 50);
    w.bassLine(16, "R/2", 50);
    w.pads(0, 16, 28);
    w.arpeggios(0, 16, "updown", 22);
    w.melody("E5/3 E5/3 D5/2 E5/4 A5/4 | G5/3 F5/3 E5/2 C5/8 | E5/3 E5/3 D5/2 E5/4 G5/4 "
             "| F5/3 E5/3 D5/2 B4/8 | E5/3 E5/3 D5/2 E5/4 A5/4 | C6/3 B5/3 A5/2 F5/8 "
             "| G5/3 E5/3 C5/2 E5/4 G5/4 | B5/3 A5/3 G#5/2 E5/8 | A5/4 G5/2 F5/2 G5/4 A5/4 "
             "| B5/4 A5/2 G5/2 D5/8 | E5/4 G5/2 B5/2 A5/4 G5/4 | E5/12 -/4 | F5/4 E5/2 D5/2 A5/8 "
             "| C6/4 A5/2 F5/2 C6/8 | B5/4 D6/4 B5/4 G5/4 | G#5/4 B5/4 E6/8 | -/2",
             48);
}

// 56436 ms, the landscape climbing: a breakdown that builds again.
void climb(SectionWriter& w) {
    w.crash(0);
    w.drums(0, "X...............", groove::none16, "c.c.c.c.c.c.c.c.");
    w.drums(1, "X...............", groove::none16, "c.c.c.c.c.c.c.c.");
    w.drums(2, "X.......X.......", groove::none16, "x.c.x.c.x.c.x.c.");
    w.drums(3, "X.......X.......", "....x.......x...", "x.cxx.cxx.cxx.cx");
    w.drums(4, "X...X...X.X.", "334455667789", "x.x.x.x.x.x.");
    w.bassLines(0, 3, "R/16", 44);
    w.bassLine(4, "R/12", 44);
    w.pads(0, 4, 42);
    w.arpeggios(2, 4, "eighths", 18);
    w.melody("A5/8 F5/8 | D5/16 | C6/8 A5/8 | B5/8 D6/8 | E6/12", 44);
    w.riser(w.rowOf(3), 6, 36);
}

// 63035 ms, the coloured bars: four to the floor with offbeat hats and pumping octaves.
void bars(SectionWriter& w) {
    w.crash(0);
    for (int bar = 0; bar < 3; ++bar) w.drums(bar, groove::fourKick, groove::fourSnare, groove::fourHats);
    w.drums(3, "X...X...", "5.6.7788", "c.O.....");
    w.bassLines(0, 2, "R/2 O/2 R/2 O/2 R/2 O/2 R/2 O/2", 50);
    w.bassLine(3, "R/2 O/2 R/2 O/2", 50);
    w.pads(0, 3, 30);
    w.arpeggios(0, 3, "up", 20);
    w.melody("A5/2 -/2 A5/2 C6/2 -/2 A5/2 G5/2 E5/2 | G5/2 -/2 G5/2 B5/2 -/2 G5/2 D5/2 -/2 "
             "| F5/2 -/2 F5/2 A5/2 -/2 C6/2 A5/2 F5/2 | G#5/2 B5/2 E6/4",
             44);
}

// 67800 ms, the wide picture scrolling across: a second theme in the major.
void scroller(SectionWriter& w) {
    w.crash(0);
    twoStep(w, 0, 2);
    w.drums(3, groove::stepKick, "....X.......XxXX", "x.cxx.cxx.cx....");
    w.bassLines(0, 3, "R/3 R/3 R/2 O/3 R/3 5/2", 48);
    w.pads(0, 3, 32);
    w.arpeggios(0, 3, "updown", 18);
    w.melody("C6/6 A5/2 F5/4 A5/4 | B5/6 G5/2 D5/4 B5/4 | C6/6 G5/2 E5/4 G5/4 | A5/12 -/4", 48);
}

// 73350 ms, the wobble bar: heavy half-time drums under a filter-swept bass.
void wobbleBar(SectionWriter& w) {
    w.crash(0);
    for (int bar = 0; bar < 4; ++bar) {
        w.drums(bar, "X.........X.....", bar % 2 ? groove::halfSnare2 : groove::halfSnare, groove::halfHats);
    }
    w.drums(4, "X.......X...", "X...X.x.XxXX", "x.x.x.x.....", "........h.m.");
    w.bassLine(0, "R/16", 54, wobble, -1);
    w.bassLine(1, "R/8 R/8", 54, fastWobble, -1);
    w.bassLine(2, "R/16", 54, wobble, -1);
    w.bassLine(3, "R/6 R/2 O/8", 54, fastWobble, -1);
    w.bassLine(4, "R/12", 54, wobble, -1);
    w.pads(0, 4, 26);
}

// 80000 ms, the dot logo flying in: the main theme returns.
void logoIn(SectionWriter& w) {
    w.crash(0);
    twoStep(w, 0, 2);
    w.drums(3, "X...X...", "X.x.XxXX", "x.x.....", "....h.l.");
    w.bassLines(0, 2, "R/2 R/2 O/2 R/2 R/2 O/2 R/2 5/2", 50);
    w.bassLine(3, "R/2 R/2 O/2 R/2", 50);
    w.pads(0, 3, 28);
    w.arpeggios(0, 3, "updown", 22);
    w.melody("E5/3 E5/3 D5/2 E5/4 A5/4 | G5/3 F5/3 E5/2 C5/8 | D5/3 D5/3 C5/2 D5/4 G5/4 | B5/8", 50);
}

// 85000 ms, the white bars: the climax, the theme an octave up at its end.
void climax(SectionWriter& w) {
    w.crash(0);
    w.crash(4);
    twoStep(w, 0, 5);
    w.drums(6, "X.X.X.X.", "56677889", "........", "H.M.L.L.");
    w.bassLines(0, 5, "R/2 R/2 O/2 R/2 5/2 R/2 O/2 R/2", 52);
    w.bassLine(6, "R/2 R/2 O/2 O/2", 52);
    w.pads(0, 6, 30);
    w.arpeggios(0, 6, "up", 24);
    w.melody("E5/3 E5/3 D5/2 E5/4 A5/4 | G5/3 F5/3 E5/2 C5/8 | E5/3 E5/3 D5/2 E5/4 G5/4 "
             "| B5/3 A5/3 G5/2 D6/8 | D6/4 C6/4 A5/4 F5/4 | G#5/4 B5/4 E6/8 | D6/2 C6/2 B5/2 G#5/2",
             52);
    w.riser(w.rowOf(5), 6, 34);
}

// 94000 ms, the logo flying out: the drums stop and the tempo holds back.
void logoOut(SectionWriter& w) {
    w.crash(0, 60);
    w.drums(0, "X...............", groove::none16, groove::none16);
    w.bassLines(0, 1, "R/16", 44);
    w.pads(0, 1, 40);
    w.arpeggios(0, 1, "eighths", 18, 6);
    w.melody("A5/16 | G#5/16", 44);
}

// 97000 ms, the end picture: the theme once more, quietly, and a last chord that dies away.
void outro(SectionWriter& w) {
    w.pads(0, 9, 38);
    w.padsOff(w.rowOf(10));
    w.arpeggios(0, 7, "eighths", 18, 2);
    w.bassLines(0, 8, "R/16", 36);
    w.bassLine(9, "R/8 -/8", 36);
    for (int bar = 0; bar < 4; ++bar) w.drums(bar, groove::none16, groove::none16, "....c.......c...");
    w.melody("E5/8 A5/8 | G5/8 E5/8 | C5/8 E5/8 | D5/16 | E5/8 A5/8 | C6/16 | A5/8 F5/8 | G#5/16 "
             "| A5/24 -/8 | -/16",
             34);
}

struct Plan {
    const char* name;
    int32_t sceneMs;
    std::string_view chords;
    void (*write)(SectionWriter&);
};

constexpr int outroTempo = 150;

const Plan plans[] = {
    {"title", 0, "Am Am Fmaj7 Fmaj7 C C G G Dm E", title},
    {"descent", 14000, "Am Am F F C C G G Am Am F F G E", descent},
    {"medley", 33855, "Am F C G Am F C E F G Em Am Dm F G E E:2", medley},
    {"climb", 56436, "Dm Dm F G E:12", climb},
    {"bars", 63035, "Am G F E:8", bars},
    {"scroller", 67800, "F G C Am", scroller},
    {"wobble", 73350, "Dm Am Dm Am E:12", wobbleBar},
    {"logo in", 80000, "Am F G E:8", logoIn},
    {"climax", 85000, "Am F C G Dm E E:8", climax},
    {"logo out", 94000, "F E", logoOut},
    {"end picture", 97000, "Am Fmaj7 C G Am Fmaj7 Dm E Am Am Am", outro},
};

// Copies the lead three rows later and softer into the echo channel.
void addEcho(Score& score) {
    for (int row = score.rows() - 1; row >= 0; --row) {
        const Cell* source = score.find(row, leadChannel);
        if (source == nullptr || source->note == noNote) continue;
        Cell& target = score.at(row + 3, echoChannel);
        if (!target.empty()) continue;
        target.note = source->note;
        if (source->note != noteOff) {
            target.instrument = source->instrument;
            target.volume = int16_t(source->volume * 2 / 5);
        }
    }
}

// Tempo per row: each section's rows together last until the next section's scene starts; the
// logo's exit slows down; the outro keeps its own calm tempo.
std::vector<int> tempoMap(const std::vector<Section>& sections) {
    std::vector<int> tempos;
    int64_t elapsed = 0;
    for (size_t i = 0; i < sections.size(); ++i) {
        const Section& section = sections[i];
        std::vector<int> fitted;
        if (i + 1 == sections.size()) {
            fitted.assign(size_t(section.rows), outroTempo);
        } else {
            std::vector<double> weights(size_t(section.rows), 1.0);
            if (section.name == "logo out") {
                for (int row = 0; row < section.rows; ++row) {
                    weights[size_t(row)] = 1.0 / (200.0 - 36.0 * row / (section.rows - 1));
                }
            }
            const int64_t end = int64_t(sections[i + 1].sceneMs) * renderRate / 1000;
            fitted = fitTempos(weights, end - elapsed);
        }
        for (const int tempo : fitted) elapsed += rowSamples(tempo);
        tempos.insert(tempos.end(), fitted.begin(), fitted.end());
    }
    return tempos;
}

std::vector<Sample> samples() {
    return {kickSample(),  snareSample(),  closedHatSample(), openHatSample(),
            crashSample(), tomSample(),    bassSample(),      wobbleSample(),
            padSample(),   leadSample(),   pluckSample(),     noiseSample()};
}

Instrument instrument(const Sample& sample, uint8_t number) {
    Instrument result;
    result.name = sample.name;
    result.sample = number;
    return result;
}

Envelope sustained(std::vector<Envelope::Node> nodes, int sustainNode) {
    Envelope envelope;
    envelope.nodes = std::move(nodes);
    envelope.sustainStart = envelope.sustainEnd = sustainNode;
    return envelope;
}

// A filter sweep, looping every `ticks`: the cutoff swings between about a quarter and twice
// the instrument's own.
Envelope filterLoop(uint16_t ticks) {
    Envelope envelope;
    envelope.filter = true;
    envelope.nodes = {{0, 30}, {uint16_t(ticks / 2), -26}, {ticks, 30}};
    envelope.loopStart = 0;
    envelope.loopEnd = 2;
    return envelope;
}

std::vector<Instrument> instruments(const std::vector<Sample>& sampleList) {
    std::vector<Instrument> list;
    for (size_t i = 0; i < sampleList.size(); ++i) list.push_back(instrument(sampleList[i], uint8_t(i + 1)));
    Instrument& crashInstrument = list[crash - 1];
    crashInstrument.newNoteAction = NewNoteAction::carryOn;  // toms do not choke the crash
    list[tom - 1].newNoteAction = NewNoteAction::carryOn;

    Instrument& bassInstrument = list[bass - 1];
    bassInstrument.volumeEnvelope = sustained({{0, 64}, {3, 58}, {16, 48}, {20, 0}}, 2);
    bassInstrument.fadeOut = 64;

    Instrument& wobbleInstrument = list[wobble - 1];
    wobbleInstrument.volumeEnvelope = sustained({{0, 64}, {2, 64}, {6, 0}}, 1);
    wobbleInstrument.filterCutoff = 60;
    wobbleInstrument.filterResonance = 90;
    wobbleInstrument.pitchEnvelope = filterLoop(14);  // an eighth note
    wobbleInstrument.fadeOut = 64;
    Instrument fast = wobbleInstrument;
    fast.name = "wobble fast";
    fast.pitchEnvelope = filterLoop(7);  // a sixteenth

    Instrument& padInstrument = list[pad - 1];
    padInstrument.volumeEnvelope = sustained({{0, 0}, {30, 64}, {31, 64}, {90, 0}}, 2);
    padInstrument.newNoteAction = NewNoteAction::noteOff;
    padInstrument.fadeOut = 32;

    Instrument& leadInstrument = list[lead - 1];
    leadInstrument.volumeEnvelope = sustained({{0, 0}, {1, 64}, {6, 50}, {7, 50}, {15, 0}}, 3);
    leadInstrument.newNoteAction = NewNoteAction::noteOff;
    leadInstrument.fadeOut = 64;

    Instrument& pluckInstrument = list[pluck - 1];
    pluckInstrument.volumeEnvelope.nodes = {{0, 64}, {4, 40}, {16, 10}, {30, 0}};
    pluckInstrument.newNoteAction = NewNoteAction::carryOn;

    list.push_back(fast);
    return list;
}

// Cuts the song into patterns: every section starts one, longer sections are split into
// four-bar patterns; patterns that come out identical are stored once.
void cutPatterns(const Score& score, Composition& composition) {
    Module& module = composition.module;
    for (Section& section : composition.sections) {
        section.firstPattern = int(module.orders.size());
        int row = section.firstRow;
        int remaining = section.rows;
        while (remaining > 0) {
            const int count = remaining > 96 ? 64 : remaining;
            Pattern pattern = score.pattern(row, count);
            size_t index = 0;
            while (index < module.patterns.size() && module.patterns[index].cells != pattern.cells) {
                ++index;
            }
            if (index == module.patterns.size()) module.patterns.push_back(std::move(pattern));
            module.orders.push_back(uint8_t(index));
            row += count;
            remaining -= count;
        }
    }
}

}  // namespace

Composition composeShow() {
    Composition composition;
    Score score(channelCount);
    int row = 0;
    for (const Plan& plan : plans) {
        SectionWriter writer(score, row, plan.chords);
        plan.write(writer);
        composition.sections.push_back({plan.name, plan.sceneMs, row, writer.rows(), 0, 0, 0});
        row += writer.rows();
    }
    addEcho(score);

    const std::vector<int> tempos = tempoMap(composition.sections);
    for (Section& section : composition.sections) {
        const auto [slowest, fastest] = std::minmax_element(tempos.begin() + section.firstRow,
                                                            tempos.begin() + section.firstRow + section.rows);
        section.slowestTempo = *slowest;
        section.fastestTempo = *fastest;
    }
    for (size_t i = 0; i < tempos.size(); ++i) {
        if (i == 0 || tempos[i] != tempos[i - 1]) score.command(int(i), controlChannel, 'T', tempos[i]);
    }

    Module& module = composition.module;
    module.name = "Lumiroll";
    module.channels = channelCount;
    module.speed = ticksPerRow;
    module.tempo = uint8_t(tempos.front());
    module.globalVolume = 128;
    module.mixVolume = 48;
    module.separation = 100;
    module.channelPan = {32, 32, 40, 24, 32, 14, 32, 50, 26, 44, 40, 32, 32};
    module.channelVolume = std::vector<uint8_t>(channelCount, 64);
    module.samples = samples();
    module.instruments = instruments(module.samples);
    cutPatterns(score, composition);
    return composition;
}

}  // namespace lumiroll::music
