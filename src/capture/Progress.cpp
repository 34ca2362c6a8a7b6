/*
 * Reports capture progress on standard error. frameDone counts frames, remembers the costliest one
 * and limits how often the progress line is drawn, and finish prints the totals once.
 */
#include "capture/Progress.h"

#include <time.h>
#include <unistd.h>

namespace lumiroll {

double threadCpuSeconds() {
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Progress::Progress(bool quiet, int64_t total)
    : quiet(quiet), terminal(isatty(STDERR_FILENO) != 0), total(total),
      start(std::chrono::steady_clock::now()), lastShown(start) {}

double Progress::secondsSince(std::chrono::steady_clock::time_point t) const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void Progress::frameDone(int64_t k, int64_t ms, double renderSeconds) {
    ++done;
    // The comparison is strict, so the earliest of equally slow frames is kept. If every frame
    // costs 0, slowestK and slowestMs stay 0.
    if (renderSeconds > slowestSeconds) {
        slowestSeconds = renderSeconds;
        slowestK = k;
        slowestMs = ms;
    }
    // No line is drawn for the last frame; finish's line takes its place.
    if (quiet || done == total) return;
    // On a terminal the line is redrawn at most every 0.2 s; elsewhere a new line is written at
    // most every 5 s.
    if (secondsSince(lastShown) < (terminal ? 0.2 : 5.0)) return;
    lastShown = std::chrono::steady_clock::now();
    const double elapsed = secondsSince(start);
    // On a terminal, "\r" rewinds the line and the trailing spaces cover leftovers of a longer
    // earlier line. For example, 300 frames in 6 s shows 50 frames/s.
    std::fprintf(stderr, "%sframe %lld/%lld, %.0f frames/s%s", terminal ? "\r" : "",
                 static_cast<long long>(done), static_cast<long long>(total), done / elapsed,
                 terminal ? "   " : "\n");
    std::fflush(stderr);
}

void Progress::finish() {
    if (quiet) return;
    const double elapsed = secondsSince(start);
    // The leading "\r" overwrites the last progress line, and the elapsed > 0 test keeps the rate
    // from dividing by zero.
    std::fprintf(stderr,
                 "%s%lld frames in %.2f s, %.0f frames/s; "
                 "slowest frame %.2f ms of processor time (frame %lld at %lld ms)\n",
                 terminal ? "\r" : "", static_cast<long long>(done), elapsed, elapsed > 0 ? done / elapsed : 0.0,
                 slowestSeconds * 1000, static_cast<long long>(slowestK), static_cast<long long>(slowestMs));
}

}  // namespace lumiroll
