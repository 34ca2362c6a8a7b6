/*
 * Reduces an Image with coverage to an Indexed picture. Palette entry 0 is the key colour, used
 * for uncovered pixels and for those within 3 of the key on every channel; the remaining entries
 * number at most colours - 1. Covered pixels are rounded to 8-bit channels and counted in an
 * ordered histogram whose entries form one shared colour list. Boxes over ranges of that list are
 * split by median cut, and each box gives one entry as its weighted mean; six k-means rounds then
 * move those entries. Each distinct colour is mapped once to its nearest entry by the same
 * weighted distance, and every pixel takes the index of its colour.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstddef>
#include <map>

#include "Artwork.h"

namespace artwork {

namespace {

// One distinct rounded colour from the histogram; weight is its pixel count.
struct Colour {
    std::array<int, 3> c;
    uint64_t weight;
};

// Packs 0..255 channels as 0xRRGGBB, the same layout as the key and the output palette.
uint32_t toXrgb(const std::array<int, 3>& c) { return uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | uint32_t(c[2]); }

// Clamps to [0, 1] and rounds to 0..255; for example, 0.5 gives 127.5, which rounds to 128.
int channel(float v) { return int(std::lround(clamp01(v) * 255.0f)); }

// Greens weigh most, blues least, roughly as the eye does.
int64_t distance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    // Computed in 64 bits; the weights 3, 4 and 2 are the same ones makeBox uses to pick its axis.
    const int64_t dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// The palette entry nearest to `c`; the first of equals.
size_t nearestEntry(const std::array<int, 3>& c, const std::vector<std::array<int, 3>>& palette) {
    size_t best = 0;
    int64_t bestDistance = INT64_MAX;
    for (size_t k = 0; k < palette.size(); ++k) {
        const int64_t d = distance(c, palette[k]);
        if (d < bestDistance) bestDistance = d, best = k;
    }
    return best;
}

// A contiguous range of the colour list. axis is the channel (0 red, 1 green, 2 blue) with the
// widest weighted spread, and range is that weighted spread.
struct Box {
    size_t begin, end;  // range in the colour list
    uint64_t weight;
    int axis;
    int range;
};

Box makeBox(const std::vector<Colour>& colours, size_t begin, size_t end) {
    Box box{begin, end, 0, 0, 0};
    // lo and hi start at opposite extremes, so the first colour sets both.
    std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
    for (size_t i = begin; i < end; ++i) {
        box.weight += colours[i].weight;
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], colours[i].c[a]);
            hi[a] = std::max(hi[a], colours[i].c[a]);
        }
    }
    // For example, spreads of 10 red, 8 green and 20 blue score 30, 32 and 40, which picks blue
    // with range 40. max_element takes the first of equal scores.
    const int scaled[3] = {(hi[0] - lo[0]) * 3, (hi[1] - lo[1]) * 4, (hi[2] - lo[2]) * 2};
    box.axis = int(std::max_element(scaled, scaled + 3) - scaled);
    box.range = scaled[box.axis];
    return box;
}

}  // namespace

Indexed quantise(const Image& image, uint32_t key, int colours) {
    const std::array<int, 3> keyColour{int(key >> 16 & 255), int(key >> 8 & 255), int(key & 255)};
    Indexed out;
    out.width = image.width;
    out.height = image.height;
    // Index 0 is the key, so pixels that are never marked covered stay background.
    out.indices.assign(image.rgb.size(), 0);

    // Histogram of the covered pixels, ordered by colour so that every run gives the same result.
    std::map<uint32_t, uint64_t> histogram;
    std::vector<uint32_t> pixelColour(image.rgb.size(), 0);
    std::vector<bool> covered(image.rgb.size(), false);
    for (size_t i = 0; i < image.rgb.size(); ++i) {
        if (image.alpha.v[i] <= 0) continue;
        const Rgb& p = image.rgb[i];
        const std::array<int, 3> rounded{channel(p.r), channel(p.g), channel(p.b)};
        // The faint tails of glows and edges that are all but the key become the key itself,
        // so the background stays one clean colour.
        if (std::abs(rounded[0] - keyColour[0]) <= 3 && std::abs(rounded[1] - keyColour[1]) <= 3 &&
            std::abs(rounded[2] - keyColour[2]) <= 3)
            continue;
        covered[i] = true;
        const uint32_t c = toXrgb(rounded);
        pixelColour[i] = c;
        ++histogram[c];
    }
    std::vector<Colour> list;
    for (auto [c, n] : histogram) list.push_back({{int(c >> 16), int(c >> 8 & 255), int(c & 255)}, n});

    // Median cut: split the box with the widest weighted spread at its weighted median.
    std::vector<std::array<int, 3>> palette;
    // One slot is kept for the key: 256 colours leaves 255 entries.
    const size_t slots = size_t(colours - 1);
    // When there are few enough distinct colours, each becomes an entry exactly, with no
    // averaging.
    if (list.size() <= slots) {
        for (const Colour& c : list) palette.push_back(c.c);
    } else {
        std::vector<Box> boxes{makeBox(list, 0, list.size())};
        while (boxes.size() < slots) {
            size_t pick = boxes.size();
            double best = 0;
            for (size_t b = 0; b < boxes.size(); ++b) {
                if (boxes[b].end - boxes[b].begin < 2) continue;
                // The score is range times the square root of weight, so a wide box with many
                // pixels is preferred over a wide box with few. Boxes holding a single colour
                // cannot split, and the loop ends when none can.
                const double score = double(boxes[b].range) * std::sqrt(double(boxes[b].weight));
                if (score > best) best = score, pick = b;
            }
            if (pick == boxes.size()) break;
            Box box = boxes[pick];
            // Only this box's own range of the list is reordered, so the ranges of other boxes
            // stay valid.
            std::stable_sort(list.begin() + std::ptrdiff_t(box.begin), list.begin() + std::ptrdiff_t(box.end),
                             [&](const Colour& a, const Colour& b) { return a.c[box.axis] < b.c[box.axis]; });
            uint64_t half = 0;
            // split stops at end - 1 at the latest, so both halves are non-empty. For weights 1,
            // 1, 6 (total 8), the half never reaches 4 before the cap, so split falls before the
            // 6. For weights 5, 1, 1, split falls after the 5.
            size_t split = box.begin + 1;
            for (size_t i = box.begin; i < box.end - 1; ++i) {
                half += list[i].weight;
                split = i + 1;
                if (half * 2 >= box.weight) break;
            }
            boxes[pick] = makeBox(list, box.begin, split);
            boxes.push_back(makeBox(list, split, box.end));
        }
        for (const Box& box : boxes) {
            double sum[3] = {0, 0, 0};
            for (size_t i = box.begin; i < box.end; ++i)
                for (int a = 0; a < 3; ++a) sum[a] += double(list[i].c[a]) * double(list[i].weight);
            // box.weight is never zero, because every listed colour has a count of at least 1.
            palette.push_back({int(std::lround(sum[0] / double(box.weight))), int(std::lround(sum[1] / double(box.weight))),
                               int(std::lround(sum[2] / double(box.weight)))});
        }
        // A few rounds of k-means pull the entries onto the colours that matter.
        for (int round = 0; round < 6; ++round) {
            // Per entry: weighted sums of red, green and blue, then the total weight.
            std::vector<std::array<double, 4>> sums(palette.size(), {0, 0, 0, 0});
            for (const Colour& c : list) {
                const size_t best = nearestEntry(c.c, palette);
                for (int a = 0; a < 3; ++a) sums[best][size_t(a)] += double(c.c[a]) * double(c.weight);
                sums[best][3] += double(c.weight);
            }
            // An entry that attracts no colours in a round keeps its place.
            for (size_t k = 0; k < palette.size(); ++k)
                if (sums[k][3] > 0)
                    for (int a = 0; a < 3; ++a) palette[k][size_t(a)] = int(std::lround(sums[k][size_t(a)] / sums[k][3]));
        }
    }
    // The key stays reserved for the background.
    for (auto& entry : palette)
        if (entry == keyColour) entry[0] = entry[0] > 0 ? entry[0] - 1 : 1;

    // The key goes first, so every computed entry's index is its palette position plus 1.
    out.palette.push_back(key);
    for (const auto& entry : palette) out.palette.push_back(toXrgb(entry));
    // The lookup is done once per distinct colour rather than once per pixel.
    std::map<uint32_t, uint8_t> nearest;
    for (const Colour& c : list) nearest[toXrgb(c.c)] = uint8_t(nearestEntry(c.c, palette) + 1);
    for (size_t i = 0; i < image.rgb.size(); ++i)
        if (covered[i]) out.indices[i] = nearest[pixelColour[i]];
    return out;
}

}  // namespace artwork
