#pragma once
#include <cstdint>
#include <vector>

#include "capture/PngFile.h"
#include "show/SceneTimeline.h"

namespace lumiroll {

// One stage of the show: a scene, and a moment at which it is in full swing.
struct ContactStage {
    SceneId scene;
    int32_t ms;
};

// One stage per scene, in time order: the middle of the span of the layering in which the
// scene is the newest on screen.
std::vector<ContactStage> contactSheetStages();

// One picture of the stages: half-size frames in rows of six, each labelled with its scene's
// name and the show time of the frame it shows (the first frame at or after the stage's time).
class ContactSheet {
public:
    static constexpr int32_t columns = 6;
    static constexpr int32_t thumbWidth = 160, thumbHeight = 120;
    static constexpr int32_t margin = 8, labelHeight = 38;

    // Chooses the frames for a capture of durationMs at fps; stages past the end are left out.
    ContactSheet(int32_t durationMs, int32_t fps);

    size_t stageCount() const { return picks.size(); }
    // Puts frame k (show time ms, 320 x 240 XRGB8888) in every place that wants it.
    void add(int64_t k, int64_t ms, const uint32_t* frame);
    const Image& image() const { return sheet; }

private:
    struct Pick {
        int64_t k;
        SceneId scene;
        int32_t column, row;
    };
    std::vector<Pick> picks;
    Image sheet;
};

}  // namespace lumiroll
