#pragma once
#include <cstdint>
#include <vector>

#include "capture/PngFile.h"

namespace lumiroll {

// The show's stages: the middle of each span of the layering (title, stars, first flight,
// medley, second flight, bars, scroller, wobble bar, logo, white bars, logo leaving, end
// picture), each the moment its stage is in full swing.
std::vector<int32_t> contactSheetTimes();

// One picture of the stages: half-size frames in rows of seven, each labelled with the show
// time of the frame it shows (the first frame at or after the stage's time).
class ContactSheet {
public:
    static constexpr int32_t columns = 7;
    static constexpr int32_t thumbWidth = 160, thumbHeight = 120;
    static constexpr int32_t margin = 8, labelHeight = 20;

    // Chooses the frames for a capture of durationMs at fps; stages past the end are left out.
    ContactSheet(int32_t durationMs, int32_t fps);

    size_t stageCount() const { return picks.size(); }
    // Puts frame k (show time ms, 320 x 240 XRGB8888) in every place that wants it.
    void add(int64_t k, int64_t ms, const uint32_t* frame);
    const Image& image() const { return sheet; }

private:
    struct Pick {
        int64_t k;
        int32_t column, row;
    };
    std::vector<Pick> picks;
    Image sheet;
};

}  // namespace lumiroll
