/*
 * Records when frames were presented and keeps the interval between each pair in a histogram of
 * 10-microsecond buckets. Intervals past the last bucket are kept only as a count and a total of
 * ticks. meanFps and slowestPercentFps read these, and summary formats them with the processor
 * time.
 */
#include "viewer/FrameStats.h"

#include <cstdio>

namespace lumiroll {

void FrameStats::framePresented(int64_t counterValue) {
    // The first frame has no interval before it and only sets `first`, so n frames give n - 1
    // intervals.
    if (frameCount == 0) {
        first = counterValue;
    } else {
        const int64_t ticks = counterValue - last;
        // At a frequency of 1,000,000, an interval of 16,667 ticks is 16,667 microseconds, which
        // lands in bucket 1666.
        const int64_t bucket = ticks * 1'000'000 / frequency / bucketMicroseconds;
        if (bucket >= 0 && bucket < static_cast<int64_t>(bucketCount)) {
            ++histogram[static_cast<size_t>(bucket)];
        } else {
            ++longIntervals;
            longIntervalTicks += ticks;
        }
    }
    last = counterValue;
    ++frameCount;
}

double FrameStats::meanFps() const {
    // The mean is taken over intervals: 61 frames whose first and last are one second apart give
    // 60.
    if (frameCount < 2 || last == first) return 0;
    return static_cast<double>(frameCount - 1) * static_cast<double>(frequency) / static_cast<double>(last - first);
}

double FrameStats::slowestPercentFps() const {
    const int64_t intervals = frameCount - 1;
    if (intervals < 1) return 0;
    // The slowest 1% (at least one interval): the long ones first, then the histogram from the top.
    int64_t wanted = intervals / 100 > 0 ? intervals / 100 : 1;
    double seconds = 0;
    int64_t taken = 0;
    // Long intervals exceed every bucket, so they are taken first. When fewer are wanted than were
    // counted, their average stands in for each one, because single lengths are not kept.
    const int64_t fromLong = longIntervals < wanted ? longIntervals : wanted;
    if (fromLong > 0) {
        seconds += static_cast<double>(longIntervalTicks) / static_cast<double>(frequency) *
                   static_cast<double>(fromLong) / static_cast<double>(longIntervals);
        taken += fromLong;
    }
    for (size_t bucket = bucketCount; bucket-- > 0 && taken < wanted;) {
        const int64_t count = histogram[bucket] < wanted - taken ? histogram[bucket] : wanted - taken;
        // Each bucket counts as its midpoint: bucket 1666 counts as 16.665 ms.
        seconds += static_cast<double>(count) * (static_cast<double>(bucket) + 0.5) * bucketMicroseconds * 1e-6;
        taken += count;
    }
    return seconds > 0 ? static_cast<double>(taken) / seconds : 0;
}

std::string FrameStats::summary(double processorSeconds, const std::string& presentationPath) const {
    char line[320];
    const double perFrame = frameCount > 0 ? processorSeconds * 1000 / static_cast<double>(frameCount) : 0;
    std::snprintf(line, sizeof line,
                  "%lld frames presented, %.1f frames/s on average, %.1f frames/s in the slowest 1%%, "
                  "%.3f ms of processor time per frame, presentation: %s",
                  static_cast<long long>(frameCount), meanFps(), slowestPercentFps(), perFrame,
                  presentationPath.c_str());
    return line;
}

}  // namespace lumiroll
