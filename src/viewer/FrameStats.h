#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace lumiroll {

// What --stats prints at the end: how many frames were presented and how evenly. Intervals go
// into a fixed histogram, so a run of any length costs the same memory.
class FrameStats {
public:
    explicit FrameStats(int64_t counterFrequency) : frequency(counterFrequency) {}

    // The counter's value when a frame was presented.
    void framePresented(int64_t counterValue);

    int64_t frames() const { return frameCount; }
    // Frames a second over the whole run, and over its slowest 1% of frame intervals.
    double meanFps() const;
    double slowestPercentFps() const;

    // One line: the figures above, processor time per frame, and the presentation path.
    std::string summary(double processorSeconds, const std::string& presentationPath) const;

private:
    static constexpr int64_t bucketMicroseconds = 10;
    static constexpr size_t bucketCount = 20000;  // 0 to 200 ms; longer intervals counted apart

    const int64_t frequency;
    int64_t frameCount = 0;
    int64_t first = 0;
    int64_t last = 0;
    std::array<uint32_t, bucketCount> histogram{};
    int64_t longIntervals = 0;
    int64_t longIntervalTicks = 0;
};

}  // namespace lumiroll
