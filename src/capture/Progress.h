#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace lumiroll {

// Processor time this thread has used: what a frame costs, whatever else the machine runs.
double threadCpuSeconds();

// The progress line on standard error: frames done, total and rate, redrawn in place on a
// terminal and every few seconds elsewhere; then one closing line with the figures.
class Progress {
public:
    Progress(bool quiet, int64_t total);
    // After each frame; renderSeconds is the processor time the show took to draw frame k.
    void frameDone(int64_t k, int64_t ms, double renderSeconds);
    void finish();

private:
    double secondsSince(std::chrono::steady_clock::time_point t) const;

    bool quiet;
    bool terminal;
    int64_t total;
    int64_t done = 0;
    double slowestSeconds = 0;
    int64_t slowestK = 0, slowestMs = 0;
    std::chrono::steady_clock::time_point start, lastShown;
};

}  // namespace lumiroll
