#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes Impulse Tracker modules: the "IMPM" header with its order list, instruments when
// envelopes are wanted, "IMPS" sample headers with uncompressed 16-bit PCM, and packed patterns.
namespace lumiroll::music {

// Pattern note values besides 0 (C-0) to 119 (B-9).
constexpr int16_t noNote = -1;
constexpr int16_t noteOff = 255;
constexpr int16_t noteCut = 254;
constexpr int16_t noteFade = 246;
constexpr int16_t noVolume = -1;

// Effect command letters as the format numbers them (A = 1 ... Z = 26).
constexpr uint8_t effect(char letter) { return static_cast<uint8_t>(letter - 'A' + 1); }

struct Cell {
    int16_t note = noNote;
    uint8_t instrument = 0;  // 1-based, 0 = none
    int16_t volume = noVolume;  // volume column: 0-64 volume, 128-192 panning, others effects
    uint8_t command = 0;     // effect(...), 0 = none
    uint8_t parameter = 0;

    bool empty() const {
        return note == noNote && instrument == 0 && volume == noVolume && command == 0;
    }
    bool operator==(const Cell&) const = default;
};

struct Pattern {
    Pattern(int rows, int channels) : rows(rows), channels(channels), cells(size_t(rows * channels)) {}
    Cell& at(int row, int channel) { return cells[size_t(row * channels + channel)]; }
    const Cell& at(int row, int channel) const { return cells[size_t(row * channels + channel)]; }

    int rows;
    int channels;
    std::vector<Cell> cells;
};

struct Sample {
    std::string name;            // up to 25 characters
    std::vector<int16_t> pcm;    // mono
    uint32_t c5Speed = 44100;    // sample rate that plays at note C-5
    uint8_t volume = 64;         // default volume 0-64
    uint8_t globalVolume = 64;   // 0-64
    bool loop = false;
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0;        // one past the last looped sample
    uint8_t vibratoSpeed = 0;    // automatic sine vibrato: speed and depth 0-64,
    uint8_t vibratoDepth = 0;
    uint8_t vibratoSweep = 0;    // and how fast it fades in (0-255)
};

// Envelope nodes: tick and value (0-64 for volume; -32 to 32 for pitch, or the filter cutoff
// scale when `filter` is set on the pitch envelope).
struct Envelope {
    struct Node {
        uint16_t tick;
        int8_t value;
    };
    std::vector<Node> nodes;  // at most 25; empty = off
    int loopStart = -1, loopEnd = -1;        // node indices, -1 = no loop
    int sustainStart = -1, sustainEnd = -1;  // node indices, -1 = no sustain loop
    bool filter = false;
};

enum class NewNoteAction : uint8_t { cut = 0, carryOn = 1, noteOff = 2, fade = 3 };

struct Instrument {
    std::string name;
    uint8_t sample = 0;  // 1-based, played for every note
    NewNoteAction newNoteAction = NewNoteAction::cut;
    uint16_t fadeOut = 0;      // 0-256 (per tick, of 1024)
    uint8_t globalVolume = 128;  // 0-128
    int filterCutoff = -1;     // 0-127, -1 = off
    int filterResonance = -1;  // 0-127, -1 = off
    Envelope volumeEnvelope;
    Envelope pitchEnvelope;
};

struct Module {
    std::string name;  // up to 25 characters
    int channels = 4;
    uint8_t speed = 6;   // ticks per row
    uint8_t tempo = 125;
    uint8_t globalVolume = 128;  // 0-128
    uint8_t mixVolume = 48;      // 0-128
    uint8_t separation = 128;    // 0-128
    std::vector<uint8_t> channelPan;     // 0-64 per channel; 32 when missing
    std::vector<uint8_t> channelVolume;  // 0-64 per channel; 64 when missing
    std::vector<uint8_t> orders;         // pattern indices, 0-199
    std::vector<Pattern> patterns;
    std::vector<Sample> samples;
    std::vector<Instrument> instruments;  // empty = sample mode
};

// The module as the bytes of an .it file.
std::vector<uint8_t> writeIt(const Module& module);

}  // namespace lumiroll::music
