#pragma once
#include <cstdint>
#include <vector>

namespace lumiroll {

// The drawing order of point sprites: record indices by brightness, smallest first, exactly as
// this exchange procedure leaves them:
//
//   for i in 0 .. n-2: for j in i+1 .. n-1: if brightness[i] > brightness[j]: exchange i and j
//
// It is not stable, and records that are not drawn still steer the order of equal brightnesses.
// arrange() gets the same sequence in O(n log n) plus the size of the tie groups squared, instead
// of n^2 / 2 comparisons; buffers are sized once, so arranging allocates nothing.
class SpriteOrder {
public:
    explicit SpriteOrder(int32_t capacity);

    // Orders records 0..count-1 (count at most the capacity) by brightness[0..count-1]; the
    // result is in order[0..count-1].
    void arrange(int32_t count);

    std::vector<int32_t> brightness;  // input, one per record
    std::vector<int32_t> order;       // output, record indices in drawing order

private:
    std::vector<uint64_t> sorted;      // (biased brightness, index), ascending
    std::vector<int32_t> group;        // per record: rank of its brightness among the distinct ones
    std::vector<int32_t> lessBefore;   // per record: records before it with a smaller brightness
    std::vector<int32_t> counts;       // Fenwick tree over the ranks
};

}  // namespace lumiroll
