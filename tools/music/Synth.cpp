/*
 * Synthesises the module's samples from arithmetic. Drums go through oneShot, which calls a voice
 * function once per sample in time order, normalises it to a peak and fades the end. Tonal sounds
 * are looped single or few cycles built by summing harmonics with additive and normalised by
 * toPcm. Noise, HighPass and LowPass keep state between calls, so each sound builds its own and
 * its voice lambda depends on being called sample by sample in order. Tonal samples derive c5Speed
 * from their cycle length so that note C-5 plays middle C.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace lumiroll::music {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double middleC = 261.6255653005986;  // Hz; the note every tonal sample is tuned to

// A fixed noise sequence (xorshift), so every build of the module is the same.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to the range -1 to just under 1 by dividing by 2^31 and
        // subtracting one.
        return double(state) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state;
};

// One-pole filters, enough for shaping noise.
class HighPass {
public:
    // One-pole RC high-pass coefficient: at 900 Hz and 44100 Hz, 2π·900/44100 ≈ 0.128 gives a ≈
    // 0.886; a closer to 1 lets lower frequencies through.
    HighPass(double cutoff, double rate) : a(1.0 / (1.0 + 2 * pi * cutoff / rate)) {}
    double operator()(double x) {
        y = a * (y + x - previous);
        previous = x;
        return y;
    }

private:
    double a, y = 0, previous = 0;
};

class LowPass {
public:
    LowPass(double cutoff, double rate) : a(1.0 - std::exp(-2 * pi * cutoff / rate)) {}
    // Exponential smoothing: each output moves the fraction a of the way towards the input.
    double operator()(double x) { return y += a * (x - y); }

private:
    double a, y = 0;
};

// Renders `seconds` of `voice` (time in seconds to a value near -1..1) at `rate`, scaled so the
// loudest sample reaches `peak` of full scale, with a short fade at the end against clicks.
Sample oneShot(const char* name, double seconds, uint32_t rate, double peak,
               const std::function<double(double)>& voice) {
    Sample sample;
    sample.name = name;
    sample.c5Speed = rate;
    const size_t length = size_t(seconds * rate);
    std::vector<double> values(length);
    // Starting just above zero keeps the division finite when the voice is silent throughout.
    double loudest = 1e-9;
    for (size_t i = 0; i < length; ++i) {
        values[i] = voice(double(i) / rate);
        loudest = std::max(loudest, std::abs(values[i]));
    }
    // The fade lasts rate / 200 samples, 5 ms: 220 at 44100 Hz, 110 at 22050 Hz.
    const size_t fade = std::min<size_t>(length, rate / 200);
    sample.pcm.resize(length);
    for (size_t i = 0; i < length; ++i) {
        // Linear ramp over the last `fade` samples, from 1 at length - fade down to 1 / fade on
        // the final sample.
        const double tail = i + fade >= length ? double(length - i) / double(fade) : 1.0;
        sample.pcm[i] = int16_t(std::lround(values[i] / loudest * peak * 32767.0 * tail));
    }
    return sample;
}

// Normalises `values` to `peak` of full scale.
std::vector<int16_t> toPcm(const std::vector<double>& values, double peak) {
    double loudest = 1e-9;
    for (const double v : values) loudest = std::max(loudest, std::abs(v));
    std::vector<int16_t> pcm(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        pcm[i] = int16_t(std::lround(values[i] / loudest * peak * 32767.0));
    }
    return pcm;
}

// A band-limited saw: harmonics 1..count of a cycle at `phase` (in cycles), weighted by `gain`.
double additive(double phase, int count, const std::function<double(int)>& gain) {
    double sum = 0;
    for (int h = 1; h <= count; ++h) sum += gain(h) * std::sin(2 * pi * h * phase);
    return sum;
}

// 808-style metal: six square waves at inharmonic ratios.
double metal(double t, double scale) {
    static constexpr double ratios[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    double sum = 0;
    // Taking the sign of each sine makes it a square wave; dividing by six keeps the sum within
    // -1..1, and `scale` shifts all six frequencies together.
    for (const double f : ratios) sum += std::sin(2 * pi * f * scale * t) >= 0 ? 1.0 : -1.0;
    return sum / 6;
}

}  // namespace

Sample kickSample() {
    Noise noise(1);
    double phase = 0;
    return oneShot("kick", 0.42, 44100, 0.98, [&](double t) {
        // Pitch starts at 666 Hz (46 + 120 + 500) and drops towards 46 Hz, the fastest term gone
        // within a few milliseconds.
        const double frequency = 46 + 120 * std::exp(-t / 0.03) + 500 * std::exp(-t / 0.003);
        // Phase is summed per sample because the frequency changes with t, which sin(2π·f(t)·t)
        // would not follow; the divisor has to match the 44100 passed to oneShot.
        phase += frequency / 44100;
        // Full level for 15 ms, then a decay with a 0.15 s time constant.
        const double body = t < 0.015 ? 1.0 : std::exp(-(t - 0.015) / 0.15);
        const double click = noise.next() * std::exp(-t / 0.0015) * 0.4;
        // tanh soft-clips the sum, rounding off the peaks before normalisation.
        return std::tanh(1.8 * (std::sin(2 * pi * phase) * body + click));
    });
}

Sample snareSample() {
    Noise noise(2);
    HighPass highPass(900, 44100);
    LowPass lowPass(9000, 44100);
    return oneShot("snare", 0.3, 44100, 0.95, [&](double t) {
        const double tone = 0.55 * std::sin(2 * pi * 180 * t) * std::exp(-t / 0.045) +
                            0.3 * std::sin(2 * pi * 330 * t) * std::exp(-t / 0.025);
        // High-pass then low-pass leave noise roughly between 900 and 9000 Hz.
        const double rattle = lowPass(highPass(noise.next())) * std::exp(-t / 0.075);
        return std::tanh(1.4 * (tone + 1.1 * rattle));
    });
}

namespace {

Sample hat(const char* name, double seconds, double decay, uint32_t seed) {
    Noise noise(seed);
    // Two identical stages in series make the cut below 6500 Hz steeper than one stage.
    HighPass first(6500, 44100), second(6500, 44100);
    return oneShot(name, seconds, 44100, 0.8, [&](double t) {
        const double source = 0.6 * metal(t, 1.9) + 0.7 * noise.next();
        // Rises linearly over 0.8 ms, about 35 samples, so the hit does not start with a step.
        const double attack = std::min(1.0, t / 0.0008);
        return second(first(source)) * attack * std::exp(-t / decay);
    });
}

}  // namespace

Sample closedHatSample() { return hat("closed hat", 0.08, 0.018, 3); }

Sample openHatSample() { return hat("open hat", 0.4, 0.11, 4); }

Sample crashSample() {
    Noise noise(5);
    // Cutoffs are relative to this sample's 22050 Hz rate, the same rate passed to oneShot.
    HighPass first(3000, 22050), second(2500, 22050);
    return oneShot("crash", 1.3, 22050, 0.85, [&](double t) {
        const double source = 0.5 * metal(t, 2.6) + noise.next();
        const double attack = std::min(1.0, t / 0.002);
        // Two decays summed: a 0.05 s one shaping the attack and a 0.35 s tail carrying three
        // quarters of the level.
        return second(first(source)) * attack * (0.75 * std::exp(-t / 0.35) + 0.25 * std::exp(-t / 0.05));
    });
}

Sample tomSample() {
    double phase = 0;
    Noise noise(6);
    return oneShot("tom", 0.35, 22050, 0.95, [&](double t) {
        const double frequency = 130 + 60 * std::exp(-t / 0.05);
        // Divides by 22050 to match the tom's own rate; pitch falls from 190 Hz towards 130 Hz.
        phase += frequency / 22050;
        const double hit = noise.next() * std::exp(-t / 0.004) * 0.3;
        return std::tanh(1.3 * (std::sin(2 * pi * phase) * std::exp(-t / 0.12) + hit));
    });
}

namespace {

// A tonal sample of `period` samples per cycle, tuned so that note C-5 plays middle C.
Sample tonal(const char* name, int period) {
    Sample sample;
    sample.name = name;
    // One cycle of `period` samples played at this rate lasts one middle-C period: 261.6256 × 512
    // rounds to 133952 Hz.
    sample.c5Speed = uint32_t(std::lround(middleC * period));
    return sample;
}

}  // namespace

Sample bassSample() {
    // A saw through a low-pass that closes within `attackCycles` cycles and then stays, so
    // everything after that is one repeating cycle: the loop.
    constexpr int period = 512;
    constexpr int attackCycles = 10;
    constexpr int harmonics = 40;
    Sample sample = tonal("bass", period);
    std::vector<double> values;
    // Eleven cycles, 5632 samples: ten while the filter moves and one steady cycle.
    for (int i = 0; i < period * (attackCycles + 1); ++i) {
        const double phase = double(i) / period;
        // Falls from 1 at phase 0 to 0 at phase 10 and stays there, so the cutoff settles at 3
        // harmonics.
        const double opening = std::max(0.0, 1.0 - phase / attackCycles);
        const double cutoff = 3.0 + 22.0 * opening * opening;  // in harmonics
        values.push_back(0.5 * std::sin(2 * pi * phase) +
                         additive(phase, harmonics, [cutoff](int h) {
                             // A 1/h saw shaped by a steep low-pass curve: harmonics well above
                             // `cutoff` fall off with the square of h / cutoff.
                             return 1.0 / h / std::sqrt(1 + std::pow(h / cutoff, 4));
                         }));
    }
    sample.pcm = toPcm(values, 0.9);
    sample.loop = true;
    // The loop is the last cycle, samples 5120 to 5632, where the cutoff no longer changes;
    // normalisation also covered the brighter attack, so the sustain can sit below the peak.
    sample.loopStart = uint32_t(period * attackCycles);
    sample.loopEnd = uint32_t(period * (attackCycles + 1));
    return sample;
}

Sample wobbleSample() {
    constexpr int period = 512;
    Sample sample = tonal("wobble", period);
    std::vector<double> values;
    for (int i = 0; i < period; ++i) {
        const double phase = double(i) / period;
        values.push_back(0.6 * std::sin(2 * pi * phase) +
                         additive(phase, 48, [](int h) { return 1.0 / h; }));
    }
    sample.pcm = toPcm(values, 0.9);
    sample.loop = true;
    // loopStart stays 0, so the single cycle repeats as it is.
    sample.loopEnd = period;
    return sample;
}

Sample padSample() {
    // Three saws at 261, 262 and 263 Hz beat against each other once a second; at 22050 samples
    // a second each of them completes whole cycles in one second, so the second loops cleanly.
    constexpr uint32_t rate = 22050;
    constexpr double voices[] = {261, 262, 263};
    Sample sample;
    sample.name = "pad";
    // The middle voice, 262 Hz, is the one tuned to middle C at C-5: 22050 × 261.6256 / 262 rounds
    // to 22018.
    sample.c5Speed = uint32_t(std::lround(rate * middleC / 262));
    std::vector<double> values(rate);
    for (size_t v = 0; v < 3; ++v) {
        // Offsets of 0, 0.29 and 0.58 cycles keep the three voices from starting in phase.
        const double start = 0.29 * double(v);
        for (uint32_t i = 0; i < rate; ++i) {
            const double phase = voices[v] * i / rate + start;
            values[i] += additive(phase, 18, [](int h) { return 1.0 / h / (1 + (h / 6.0) * (h / 6.0)); });
        }
    }
    sample.pcm = toPcm(values, 0.9);
    sample.loop = true;
    sample.loopEnd = rate;
    return sample;
}

Sample leadSample() {
    constexpr int period = 256;
    Sample sample = tonal("lead", period);
    std::vector<double> values;
    for (int i = 0; i < period; ++i) {
        const double phase = double(i) / period;
        values.push_back(additive(phase, 16, [](int h) {
            const double saw = 1.0 / h;
            const double square = h % 2 == 1 ? 1.0 / h : 0.0;
            // Odd harmonics get both the saw and the square share, even ones only the saw's; the
            // divisor softens harmonics above about the tenth.
            return (0.55 * saw + 0.45 * square) / (1 + (h / 10.0) * (h / 10.0));
        }));
    }
    sample.pcm = toPcm(values, 0.9);
    sample.loop = true;
    sample.loopEnd = period;
    sample.vibratoSpeed = 12;
    sample.vibratoDepth = 5;
    sample.vibratoSweep = 24;
    return sample;
}

Sample pluckSample() {
    constexpr int period = 128;
    Sample sample = tonal("pluck", period);
    std::vector<double> values;
    for (int i = 0; i < period; ++i) {
        const double phase = double(i) / period;
        // Even harmonics at a quarter of the odd ones give a mostly square wave.
        values.push_back(additive(phase, 15, [](int h) { return h % 2 == 1 ? 1.0 / h : 0.25 / h; }));
    }
    sample.pcm = toPcm(values, 0.9);
    sample.loop = true;
    sample.loopEnd = period;
    return sample;
}

Sample noiseSample() {
    constexpr uint32_t rate = 22050;
    Noise noise(7);
    Sample sample;
    sample.name = "noise";
    sample.c5Speed = rate;
    // Half a second at 22050 Hz, 11025 samples, looped whole.
    std::vector<double> values(rate / 2);
    for (double& v : values) v = noise.next();
    // Normalised to 0.7 of full scale, lower than the 0.9 of the tonal waves.
    sample.pcm = toPcm(values, 0.7);
    sample.loop = true;
    sample.loopEnd = uint32_t(values.size());
    return sample;
}

}  // namespace lumiroll::music
