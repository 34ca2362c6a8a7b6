/*
 * Checks the lumiroll generator: seed 8 gives a fixed five-value sequence that reseeding restarts,
 * and 100,000 draws after seed 0xFFFFFFFF all fall in 0 to 32767.
 */
#include "effects/Random.h"

#include <gtest/gtest.h>

namespace lumiroll {
namespace {

TEST(Random, KnownSequenceAfterSeedEight) {
    srand(8);
    for (int32_t expected : {64, 28170, 311, 31103, 25835}) EXPECT_EQ(rand(), expected);
    srand(8);
    EXPECT_EQ(rand(), 64);  // reseeding restarts the sequence
}

TEST(Random, StaysInRange) {
    srand(0xFFFFFFFF);
    for (int i = 0; i < 100000; ++i) {
        const int32_t value = rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
    }
}

}  // namespace
}  // namespace lumiroll
