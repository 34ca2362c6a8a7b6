#include "effects/SpriteOrder.h"

#include <algorithm>

namespace lumiroll {

// Why this gives the exchange procedure's sequence.
//
// The procedure puts the smallest brightness first, so the result is sorted by brightness; only
// the order inside each group of equal brightness v is in question. Pass i moves one record at
// slot i along a chain p0 = i < p1 < ... < pm, where p(k+1) is the first slot after p(k) holding
// a smaller brightness, and the chain's records shift one link on (the last one to slot i).
// Every slot between chain links holds a brightness at least that of the link before it.
//
// Look only at the records with brightness <= v, calling those below v "0" and those equal to v
// "1" in their current slot order. Slots between i and the chain's first record <= v hold only
// brightness > v, so that record is the first one of the view from slot i on. If it is a 1 with
// a 0 after it, the chain's next link is the view's first 0 after it and the pass moves the 1
// there, a 0 to the front and 0s to the other links: in the view, the leading 1 and the first
// 0 after it have traded places. Otherwise (it is a 0, or a 1 with no 0 after it) the view keeps
// its pattern and its 1s keep their order. Either way the view undergoes exactly the same
// exchange procedure on 0s and 1s, so the group's order depends only on it.
//
// On 0s and 1s the procedure is a queue: at the front of the unsorted part, 1s form a run; each 0
// after the run's start trades places with the run's front 1, which moves the front to the back.
// Reading the view left to right: a 1 joins the back of the queue, a 0 turns the queue by one
// once it is non-empty. So with r 0s between consecutive members of the group, the queue turns by
// r before the next member joins, and by the number of 0s after the last member at the end.

namespace {

// Prefix sums over group ranks.
void countGroup(std::vector<int32_t>& counts, int32_t rank) {
    for (size_t k = size_t(rank) + 1; k < counts.size(); k += k & (~k + 1)) ++counts[k];
}
int32_t countBelow(const std::vector<int32_t>& counts, int32_t rank) {
    int32_t total = 0;
    for (size_t k = size_t(rank); k > 0; k -= k & (~k + 1)) total += counts[k];
    return total;
}

}  // namespace

SpriteOrder::SpriteOrder(int32_t capacity)
    : brightness(size_t(std::max(capacity, 0))),
      order(brightness.size()),
      sorted(brightness.size()),
      group(brightness.size()),
      lessBefore(brightness.size()),
      counts(brightness.size() + 1) {}

void SpriteOrder::arrange(int32_t count) {
    const size_t n = std::min(size_t(std::max(count, 0)), brightness.size());
    // Brightness biased to unsigned in the high half keeps signed order; the index breaks ties
    // so each group lists its records in slot order.
    for (size_t i = 0; i < n; ++i) sorted[i] = uint64_t(uint32_t(brightness[i]) ^ 0x80000000u) << 32 | i;
    std::sort(sorted.begin(), sorted.begin() + n);
    int32_t groups = 0;
    for (size_t t = 0; t < n; ++t) {
        if (t > 0 && sorted[t] >> 32 != sorted[t - 1] >> 32) ++groups;
        group[uint32_t(sorted[t])] = groups;
    }
    std::fill(counts.begin(), counts.begin() + (n + 1), 0);
    for (size_t i = 0; i < n; ++i) {
        lessBefore[i] = countBelow(counts, group[i]);
        countGroup(counts, group[i]);
    }

    for (size_t start = 0; start < n;) {
        size_t end = start + 1;
        while (end < n && sorted[end] >> 32 == sorted[start] >> 32) ++end;
        // The group's queue is built in place in order[start, start + size).
        int32_t* queue = order.data() + start;
        size_t size = 0;
        int32_t previous = 0;
        const auto turn = [&](int64_t zeros) {
            const size_t by = size_t(zeros) % size;
            std::rotate(queue, queue + by, queue + size);
        };
        for (size_t t = start; t < end; ++t) {
            const int32_t record = int32_t(uint32_t(sorted[t]));
            if (size > 0) turn(lessBefore[record] - lessBefore[previous]);
            queue[size++] = record;
            previous = record;
        }
        // Everything below this brightness sorts before the group: `start` records in all.
        turn(int64_t(start) - lessBefore[previous]);
        start = end;
    }
}

}  // namespace lumiroll
