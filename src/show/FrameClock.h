#pragma once
#include <cstdint>

namespace lumiroll {

// Frame k of a frame clock at fps shows show time (k x 1000) / fps milliseconds, truncated.
constexpr int64_t frameTimeMs(int64_t k, int32_t fps) { return k * 1000 / fps; }

// How many frames k = 0, 1, ... have frameTimeMs(k) <= durationMs: t_k <= D exactly when
// k x 1000 < (D + 1) x fps.
constexpr int64_t frameCount(int32_t durationMs, int32_t fps) {
    return durationMs < 0 ? 0 : ((int64_t{durationMs} + 1) * fps - 1) / 1000 + 1;
}

// The first frame k whose time is at least ms: frames 0 .. k - 1 lie before ms.
constexpr int64_t firstFrameAtOrAfter(int32_t ms, int32_t fps) { return frameCount(ms - 1, fps); }

}  // namespace lumiroll
