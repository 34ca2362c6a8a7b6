#pragma once
#include <cstdint>
#include <memory>

#include "image/Surface.h"

namespace lumiroll {

// A glass sphere lying on the frame: a diameter x diameter square is magnified toward its
// centre (R / depth times) and joins the surrounding picture without a seam at the rim.
class Lens {
public:
    // Builds the displacement table. Wants 0 <= depth < diameter / 2; a larger depth leaves
    // no pixel inside the rim. A diameter outside 0..46340 (whose square positions would not
    // fit the 32-bit entries) gives an empty lens that changes nothing.
    Lens(int32_t depth, int32_t diameter);
    Lens(const Lens&) = delete;
    Lens& operator=(const Lens&) = delete;

    // Applies the lens to the square whose top-left corner is surface pixel (x, y). Only
    // pixels inside the surface are read or written. A pixel whose table entry points at a
    // square position off the surface (only when the square crosses the surface edge) is
    // left as it was.
    void apply(Surface& surface, int32_t x, int32_t y);

    // Row-major over the square: the index (row * diameter + column) of the square pixel
    // shown at each position.
    std::unique_ptr<int32_t[]> displacementTable;
    int32_t depth;
    int32_t diameter;

private:
    // The picture under the square as it was before apply(). Kept between calls rather than
    // allocated for each one: every entry apply() reads it has written earlier in the same
    // call, so nothing carries over from one call to the next.
    std::unique_ptr<uint32_t[]> saved;
};

}  // namespace lumiroll
