#include "effects/Random.h"

namespace lumiroll {

namespace {
uint32_t randomState = 1;
}

void srand(uint32_t seed) { randomState = seed; }

int32_t rand() {
    randomState = randomState * 214013u + 2531011u;  // unsigned: wraps mod 2^32 by definition
    return static_cast<int32_t>((randomState >> 16) & 0x7FFF);
}

}  // namespace lumiroll
