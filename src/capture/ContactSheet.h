#pragma once
#include <cstdint>
#include <vector>

#include "capture/PngFile.h"
#include "show/SceneTimeline.h"

namespace lumiroll {

// One stage of the show: a scene, and the span of the layering in which it is the newest on
// screen, fromMs up to (not including) toMs.
struct ContactStage {
    SceneId scene;
    int32_t fromMs, toMs;
};

// One stage per scene, in time order.
std::vector<ContactStage> contactSheetStages();

// One picture of the stages: half-size frames in rows of six, each labelled with its scene's
// name and the show time of the frame it shows. Each stage is shown at its busiest: of the
// frames at every 250 ms of its span (the first frame at or after each such time, within the
// span), the one with the most pixels that are not black, the earliest on a tie.
class ContactSheet {
public:
    static constexpr int32_t columns = 6;
    static constexpr int32_t thumbWidth = 160, thumbHeight = 120;
    static constexpr int32_t margin = 8, labelHeight = 38;
    static constexpr int32_t candidateStepMs = 250;

    // Chooses the candidate frames for a capture of the frames with fromMs <= t_k <= toMs at
    // fps; stages with none of them are left out.
    ContactSheet(int32_t fromMs, int32_t toMs, int32_t fps);

    size_t stageCount() const { return stages.size(); }
    // Looks at frame k (show time ms, 320 x 240 XRGB8888) for every stage that has it as a
    // candidate; frames must come in order.
    void add(int64_t k, int64_t ms, const uint32_t* frame);
    const Image& image() const { return sheet; }

private:
    struct Stage {
        SceneId scene;
        std::vector<int64_t> candidates;  // frame numbers, ascending
        int32_t column, row;
        int64_t bestCount = -1;
    };
    void place(const Stage& stage, int64_t ms, const uint32_t* frame);

    std::vector<Stage> stages;
    Image sheet;
};

}  // namespace lumiroll
