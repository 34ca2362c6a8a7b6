#pragma once
#include <cstdint>
#include <optional>

namespace lumiroll {

// Page Up and Page Down move between the starts of the timeline's scenes, in show order (title
// and stars both start at 0).

// The start of the scene playing at ms; within its first second (as a media player's "previous
// track") the start of the one before; never before 0.
int32_t previousSceneStart(int32_t ms);
// The start of the next scene after ms; none once the last one has started.
std::optional<int32_t> nextSceneStart(int32_t ms);

}  // namespace lumiroll
