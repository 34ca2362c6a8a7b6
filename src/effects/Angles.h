#pragma once

namespace lumiroll {

// The show builds its angles from 3.141592, not the full pi; its tables and curves depend on
// the exact doubles this gives.
constexpr double showPi = 3.141592;

// Most angles count 256 steps to a turn: 2 x 3.141592 / 256 radians per step.
constexpr double radiansPer256thTurn = 2 * showPi / 256;
static_assert(radiansPer256thTurn == 0.0245436875);

// The medley's zoom swings with 1024 steps to a turn.
constexpr double radiansPer1024thTurn = 2 * showPi / 1024;
static_assert(radiansPer1024thTurn == 0.006135921875);

}  // namespace lumiroll
