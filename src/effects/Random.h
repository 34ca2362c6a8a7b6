#pragma once
#include <cstdint>

namespace lumiroll {

// The show's one pseudo-random sequence, the same on every platform: a 32-bit linear
// congruential generator (multiplier 214013, increment 2531011) giving values 0..32767.
void srand(uint32_t seed);
int32_t rand();

}  // namespace lumiroll
