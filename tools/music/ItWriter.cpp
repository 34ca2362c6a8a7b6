/*
 * Turns a Module into the bytes of an Impulse Tracker module file. Bytes appends little-endian
 * values and can overwrite bytes already written, which writeIt uses to fill its offset tables
 * once the blocks they point to are placed. writeIt writes the song header, channel pans and
 * volumes, and the order list. It then reserves a 4-byte offset for each instrument, sample and
 * pattern, and appends the instruments, a blank run of sample headers, the packed patterns, and
 * each sample's PCM. Sample headers are filled last because each must hold the offset of its own
 * PCM, known only after every pattern is written.
 */
#include "ItWriter.h"

#include <algorithm>
#include <array>

namespace lumiroll::music {

namespace {

constexpr size_t headerSize = 0xC0;
constexpr size_t instrumentSize = 554;
constexpr size_t sampleHeaderSize = 0x50;
constexpr uint16_t trackerVersion = 0x0214;  // written as by Impulse Tracker 2.14, the format we keep to

class Bytes {
public:
    void u8(unsigned value) { data.push_back(static_cast<uint8_t>(value)); }
    // Little-endian: 0x1234 goes out as 0x34, then 0x12.
    void u16(unsigned value) {
        u8(value & 0xFF);
        u8(value >> 8 & 0xFF);
    }
    void u32(uint32_t value) {
        u16(value & 0xFFFF);
        u16(value >> 16);
    }
    // `length` bytes: the text, cut to length - 1, then zeros.
    void text(const std::string& value, size_t length) {
        // At least one zero always ends the field: a 30-character name in 26 bytes keeps 25
        // characters and one zero, while "Lumiroll" gets 8 characters and 18 zeros.
        const size_t kept = std::min(value.size(), length - 1);
        for (size_t i = 0; i < length; ++i) u8(i < kept ? uint8_t(value[i]) : 0);
    }
    void tag(const char (&letters)[5]) {
        for (int i = 0; i < 4; ++i) u8(uint8_t(letters[i]));
    }
    void zeros(size_t count) { data.insert(data.end(), count, 0); }
    // Overwrites four bytes already written, little-endian, so `at` must be at least four bytes
    // before the end.
    void patch32(size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) data[at + size_t(i)] = static_cast<uint8_t>(value >> (8 * i));
    }
    void patch16(size_t at, unsigned value) {
        data[at] = static_cast<uint8_t>(value);
        data[at + 1] = static_cast<uint8_t>(value >> 8);
    }
    size_t size() const { return data.size(); }

    std::vector<uint8_t> data;
};

void writeEnvelope(Bytes& out, const Envelope& envelope) {
    // At most 25 nodes are kept and any extra are dropped. The block is always 82 bytes: six
    // header bytes, 25 nodes of three bytes, and one pad byte.
    const size_t count = std::min<size_t>(envelope.nodes.size(), 25);
    // Bit 1 turns the envelope on only when it has nodes. A negative loop or sustain index leaves
    // that bit clear and is written as 0.
    unsigned flags = count > 0 ? 1 : 0;
    if (envelope.loopStart >= 0) flags |= 2;
    if (envelope.sustainStart >= 0) flags |= 4;
    if (envelope.filter) flags |= 0x80;
    out.u8(flags);
    out.u8(unsigned(count));
    out.u8(unsigned(std::max(envelope.loopStart, 0)));
    out.u8(unsigned(std::max(envelope.loopEnd, 0)));
    out.u8(unsigned(std::max(envelope.sustainStart, 0)));
    out.u8(unsigned(std::max(envelope.sustainEnd, 0)));
    for (size_t i = 0; i < 25; ++i) {
        const Envelope::Node node = i < count ? envelope.nodes[i] : Envelope::Node{0, 0};
        out.u8(static_cast<uint8_t>(node.value));
        out.u16(node.tick);
    }
    out.u8(0);
}

// Writes a 554-byte block. The fields before the note table take 64 bytes, the table 240 and the
// three envelopes 246, so four zero bytes pad the end.
void writeInstrument(Bytes& out, const Instrument& instrument) {
    const size_t start = out.size();
    out.tag("IMPI");
    out.zeros(12);  // DOS file name
    out.u8(0);
    out.u8(uint8_t(instrument.newNoteAction));
    out.u8(0);  // duplicate check off
    out.u8(0);
    out.u16(instrument.fadeOut);
    out.u8(0);   // pitch-pan separation
    out.u8(60);  // pitch-pan centre C-5
    out.u8(instrument.globalVolume);
    out.u8(32 | 128);  // no default pan: the channel's pan holds
    out.u8(0);         // random volume
    out.u8(0);         // random pan
    out.u16(0);        // tracker version (instrument files only)
    out.u8(1);         // samples used
    out.u8(0);
    out.text(instrument.name, 26);
    // The top bit marks the value as set. A negative cutoff or resonance writes 0, which leaves
    // that filter setting unused.
    out.u8(instrument.filterCutoff < 0 ? 0 : 0x80 | unsigned(instrument.filterCutoff));
    out.u8(instrument.filterResonance < 0 ? 0 : 0x80 | unsigned(instrument.filterResonance));
    out.u8(0);     // MIDI channel
    out.u8(0xFF);  // MIDI program: none
    out.u16(0xFFFF);  // MIDI bank: none
    // Each of the 120 notes plays itself on the instrument's single sample.
    for (unsigned note = 0; note < 120; ++note) {
        out.u8(note);
        out.u8(instrument.sample);
    }
    writeEnvelope(out, instrument.volumeEnvelope);
    writeEnvelope(out, Envelope{});  // panning
    writeEnvelope(out, instrument.pitchEnvelope);
    out.zeros(instrumentSize - (out.size() - start));
}

// Fills exactly sampleHeaderSize bytes. `dataOffset` is the file position where this sample's PCM
// starts.
void writeSampleHeader(Bytes& out, const Sample& sample, uint32_t dataOffset) {
    out.tag("IMPS");
    out.zeros(12);
    out.u8(0);
    out.u8(sample.globalVolume);
    unsigned flags = sample.pcm.empty() ? 0 : 0x01 | 0x02;  // present, 16-bit
    if (sample.loop) flags |= 0x10;
    out.u8(flags);
    out.u8(sample.volume);
    out.text(sample.name, 26);
    out.u8(0x01);  // signed samples
    out.u8(32);    // default pan, not used
    // Length and loop points count 16-bit values, not bytes.
    out.u32(uint32_t(sample.pcm.size()));
    out.u32(sample.loop ? sample.loopStart : 0);
    out.u32(sample.loop ? sample.loopEnd : 0);
    out.u32(sample.c5Speed);
    out.u32(0);  // sustain loop
    out.u32(0);
    out.u32(dataOffset);
    out.u8(sample.vibratoSpeed);
    out.u8(sample.vibratoDepth);
    out.u8(sample.vibratoSweep);
    out.u8(0);  // sine
}

// Packs each row's non-empty cells as a channel byte (channel + 1), an optional mask, and the
// fields the mask names. A 0 byte closes each row, and an 8-byte header comes first.
void writePattern(Bytes& out, const Pattern& pattern) {
    const size_t start = out.size();
    out.u16(0);  // packed length, patched below
    out.u16(unsigned(pattern.rows));
    out.zeros(4);
    // Holds the last mask for each of up to 64 channels. It starts at -1 so that each channel's
    // first cell always writes its mask.
    std::array<int, 64> lastMask;
    lastMask.fill(-1);
    for (int row = 0; row < pattern.rows; ++row) {
        for (int channel = 0; channel < pattern.channels; ++channel) {
            const Cell& cell = pattern.at(row, channel);
            if (cell.empty()) continue;
            unsigned mask = 0;
            if (cell.note != noNote) mask |= 1;
            if (cell.instrument != 0) mask |= 2;
            if (cell.volume != noVolume) mask |= 4;
            if (cell.command != 0) mask |= 8;
            // A repeated mask is sent as the channel byte without 0x80. For example, two cells on
            // channel 2 with a note and an instrument give 0x83 0x03 note instrument, then 0x03
            // note instrument.
            if (int(mask) == lastMask[size_t(channel)]) {
                out.u8(unsigned(channel) + 1);
            } else {
                out.u8((unsigned(channel) + 1) | 0x80);
                out.u8(mask);
                lastMask[size_t(channel)] = int(mask);
            }
            if (mask & 1) out.u8(uint8_t(cell.note));
            if (mask & 2) out.u8(cell.instrument);
            if (mask & 4) out.u8(uint8_t(cell.volume));
            if (mask & 8) {
                out.u8(cell.command);
                out.u8(cell.parameter);
            }
        }
        out.u8(0);
    }
    // The stored length counts only the packed data, not the 8 header bytes.
    out.patch16(start, unsigned(out.size() - start - 8));
}

}  // namespace

std::vector<uint8_t> writeIt(const Module& module) {
    Bytes out;
    std::vector<uint8_t> orders = module.orders;
    // 255 ends the order list for players, and the order count written below includes it.
    orders.push_back(255);  // end of song

    out.tag("IMPM");
    out.text(module.name, 26);
    out.u8(4);   // row highlight: beats of 4 rows
    out.u8(16);  // and bars of 16
    out.u16(unsigned(orders.size()));
    out.u16(unsigned(module.instruments.size()));
    out.u16(unsigned(module.samples.size()));
    out.u16(unsigned(module.patterns.size()));
    out.u16(trackerVersion);
    out.u16(trackerVersion);
    // 0x04 makes players use the instrument list, set only when there are instruments.
    unsigned flags = 0x01 | 0x08;  // stereo, linear slides
    if (!module.instruments.empty()) flags |= 0x04;
    out.u16(flags);
    out.u16(0);  // special: no message
    out.u8(module.globalVolume);
    out.u8(module.mixVolume);
    out.u8(module.speed);
    out.u8(module.tempo);
    out.u8(module.separation);
    out.u8(0);  // pitch wheel depth
    out.u16(0);  // message length
    out.u32(0);  // message offset
    out.u32(0);
    for (size_t channel = 0; channel < 64; ++channel) {
        // Channels past the module's own are switched off.
        if (channel >= size_t(module.channels)) {
            // Pan 32 with bit 128 set marks a channel the module does not use.
            out.u8(32 | 128);
        } else {
            out.u8(channel < module.channelPan.size() ? module.channelPan[channel] : 32);
        }
    }
    for (size_t channel = 0; channel < 64; ++channel) {
        out.u8(channel < module.channelVolume.size() ? module.channelVolume[channel] : 64);
    }
    for (const uint8_t order : orders) out.u8(order);

    // The offset tables are zeroed here and patched as each block is placed.
    const size_t instrumentTable = out.size();
    out.zeros(4 * module.instruments.size());
    const size_t sampleTable = out.size();
    out.zeros(4 * module.samples.size());
    const size_t patternTable = out.size();
    out.zeros(4 * module.patterns.size());

    for (size_t i = 0; i < module.instruments.size(); ++i) {
        out.patch32(instrumentTable + 4 * i, uint32_t(out.size()));
        writeInstrument(out, module.instruments[i]);
    }
    const size_t sampleHeaders = out.size();
    // Space for the sample headers, which are filled in once the PCM offsets are known.
    out.zeros(sampleHeaderSize * module.samples.size());
    for (size_t i = 0; i < module.patterns.size(); ++i) {
        out.patch32(patternTable + 4 * i, uint32_t(out.size()));
        writePattern(out, module.patterns[i]);
    }
    for (size_t i = 0; i < module.samples.size(); ++i) {
        Bytes header;
        // The header is built aside because the current size is exactly where this sample's PCM is
        // about to be appended. It is then copied into its reserved slot.
        writeSampleHeader(header, module.samples[i], uint32_t(out.size()));
        std::copy(header.data.begin(), header.data.end(),
                  out.data.begin() + std::ptrdiff_t(sampleHeaders + sampleHeaderSize * i));
        out.patch32(sampleTable + 4 * i, uint32_t(sampleHeaders + sampleHeaderSize * i));
        // PCM goes out as 16-bit little-endian values, matching the 16-bit and signed flags in the
        // header.
        for (const int16_t value : module.samples[i].pcm) out.u16(uint16_t(value));
    }
    return out.data;
}

}  // namespace lumiroll::music
