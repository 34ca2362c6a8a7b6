/*
 * Builds one picture of the show's stages from the frames of a capture. The constructor turns each
 * stage's span into ascending candidate frame numbers inside the captured range and lays out the
 * grid. After that, add is called for every captured frame in order: it counts the frame's
 * non-black pixels at most once and redraws the thumbnail and label of any stage for which that
 * frame beats the best count so far. The sheet starts filled with the background colour, so a
 * stage whose candidates never arrive stays blank.
 */
#include "capture/ContactSheet.h"

#include <algorithm>
#include <string>

#include "image/LabelFont.h"
#include "show/FrameClock.h"

namespace lumiroll {
namespace {

constexpr uint32_t background = 0x101018;
constexpr uint32_t labelColour = 0xC8C8C8;
constexpr int32_t labelScale = 2;
// The distance between the two label lines: the glyph height plus two rows of gap, times the
// scale, so (7 + 2) x 2 = 18 pixels.
constexpr int32_t labelLinePitch = (glyphHeight + 2) * labelScale;

// Draws one line of the label centred under the thumbnail whose left edge is at x.
void drawCentred(Image& sheet, int32_t x, int32_t y, const std::string& text) {
    Surface surface{sheet.width, sheet.height, 32, sheet.width * 4, sheet.pixels.data()};
    // The offset is (160 - label width) / 2, with integer division, so an odd leftover pixel goes
    // to the right. A label wider than the thumbnail gets a negative offset and starts left of it.
    drawLabel(surface, x + (ContactSheet::thumbWidth - labelWidth(text, labelScale)) / 2, y, text, labelColour,
              labelScale);
}

// Only the low 24 bits count, so a pixel that is black but has a non-zero top byte is still black.
int64_t nonBlackPixels(const uint32_t* frame) {
    return std::count_if(frame, frame + 320 * 240, [](uint32_t p) { return (p & 0xFFFFFF) != 0; });
}

}  // namespace

// The spans are in show milliseconds. The gaps 73350 to 77000 and 92000 to 94000 belong to no
// stage, so no frame in them is ever a candidate.
std::vector<ContactStage> contactSheetStages() {
    // The wobble bar is alone on black after the bars have gone; the white bars run under the
    // logo; the end picture is held from 97000 ms and shown by 100000.
    return {
        {SceneId::title, 0, 11500},        {SceneId::stars, 11500, 14000},
        {SceneId::descent, 14000, 33855},  {SceneId::medley, 33855, 56436},
        {SceneId::climb, 56436, 63035},    {SceneId::bars, 63035, 67800},
        {SceneId::scroller, 67800, 73350}, {SceneId::wobbleBar, 77000, 80000},
        {SceneId::logoIn, 80000, 85000},   {SceneId::whiteBars, 85000, 92000},
        {SceneId::logoOut, 94000, 97000},  {SceneId::end, 97000, 100000},
    };
}

ContactSheet::ContactSheet(int32_t fromMs, int32_t toMs, int32_t fps) {
    // A candidate k must lie in [first, end), which are the frame numbers of the captured range at
    // this rate.
    const int64_t first = firstFrameAtOrAfter(fromMs, fps), end = frameCount(toMs, fps);
    for (const ContactStage& span : contactSheetStages()) {
        Stage stage{span.scene, {}, 0, 0};
        // Each 250 ms step maps to the first frame at or after it. When frames are further apart
        // than the step, neighbouring steps give the same k. Because k never decreases as ms
        // grows, comparing with the last entry is enough to drop repeats, and the list stays
        // sorted, as add's binary_search needs.
        for (int32_t ms = span.fromMs; ms < span.toMs; ms += candidateStepMs) {
            const int64_t k = firstFrameAtOrAfter(ms, fps);
            // The first frame after a step near the end of a span can fall at or past toMs, which
            // is in the next stage's span, so it is skipped.
            if (k < first || k >= end || frameTimeMs(k, fps) >= span.toMs) continue;
            if (stage.candidates.empty() || stage.candidates.back() != k) stage.candidates.push_back(k);
        }
        // A stage with no candidates is dropped before it gets a slot, so the grid has no holes.
        // The seventh kept stage (index 6) goes to column 0, row 1.
        if (stage.candidates.empty()) continue;
        const int32_t index = static_cast<int32_t>(stages.size());
        stage.column = index % columns;
        stage.row = index / columns;
        stages.push_back(std::move(stage));
    }
    const int32_t used = static_cast<int32_t>(stages.size());
    const int32_t columnCount = used < columns ? used : columns;
    // With all 12 stages there are 2 rows, giving a sheet of 8 + 6 x 168 = 1016 by 8 + 2 x 166 =
    // 340 pixels. With no stages it is 8 x 8.
    const int32_t rowCount = (used + columns - 1) / columns;
    sheet.width = margin + columnCount * (thumbWidth + margin);
    sheet.height = margin + rowCount * (thumbHeight + labelHeight + margin);
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, background);
}

void ContactSheet::add(int64_t k, int64_t ms, const uint32_t* frame) {
    // -1 means the count has not been computed yet; it is done only when some stage lists k.
    int64_t count = -1;
    for (Stage& stage : stages) {
        if (!std::binary_search(stage.candidates.begin(), stage.candidates.end(), k)) continue;
        if (count < 0) count = nonBlackPixels(frame);
        // The comparison is strict, so on a tie the earlier frame stays. Because bestCount starts
        // at -1, a stage's first candidate is always placed, even if it is all black.
        if (count <= stage.bestCount) continue;  // an earlier frame was as busy
        stage.bestCount = count;
        place(stage, ms, frame);
    }
}

void ContactSheet::place(const Stage& stage, int64_t ms, const uint32_t* frame) {
    const int32_t left = margin + stage.column * (thumbWidth + margin);
    const int32_t top = margin + stage.row * (thumbHeight + labelHeight + margin);
    // Each thumbnail pixel is the rounded mean of a 2 x 2 block, so single stars survive.
    for (int32_t y = 0; y < thumbHeight; ++y)
        for (int32_t x = 0; x < thumbWidth; ++x) {
            // Thumbnail pixel (x, y) comes from source pixel (2x, 2y). p[320] and p[321] are the
            // pixels one source row down, since a frame row is 320 pixels.
            const uint32_t* p = frame + (y * 2) * 320 + x * 2;
            const uint32_t block[4] = {p[0], p[1], p[320], p[321]};
            uint32_t mean = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                // Starting the sum at 2 makes sum / 4 round to the nearest value: a block of 0, 0,
                // 0, 255 gives (2 + 255) / 4 = 64. The three colour bytes are averaged separately,
                // and the top byte of the result stays zero.
                uint32_t sum = 2;
                for (const uint32_t q : block) sum += (q >> shift) & 0xFF;
                mean |= (sum / 4) << shift;
            }
            sheet.pixels[static_cast<size_t>(top + y) * sheet.width + left + x] = mean;
        }
    // A busier frame later in the stage replaces the label as well.
    for (int32_t y = top + thumbHeight; y < top + thumbHeight + labelHeight; ++y)
        std::fill_n(sheet.pixels.begin() + static_cast<ptrdiff_t>(y) * sheet.width + left, thumbWidth, background);
    const int32_t labelTop = top + thumbHeight + 3;
    drawCentred(sheet, left, labelTop, std::string(sceneName(stage.scene)));
    drawCentred(sheet, left, labelTop + labelLinePitch, std::to_string(ms) + " ms");
}

}  // namespace lumiroll
