#include "capture/ContactSheet.h"

#include <string>

#include "show/FrameClock.h"
#include "capture/LabelFont.h"

namespace lumiroll {
namespace {

constexpr uint32_t background = 0x101018;
constexpr uint32_t labelColour = 0xC8C8C8;
constexpr int32_t labelScale = 2;
constexpr int32_t labelLinePitch = (glyphHeight + 2) * labelScale;

// Draws one line of the label centred under the thumbnail whose left edge is at x.
void drawCentred(Image& sheet, int32_t x, int32_t y, const std::string& text) {
    const int32_t width = static_cast<int32_t>(text.size()) * glyphAdvance * labelScale - labelScale;
    drawLabel(sheet, x + (ContactSheet::thumbWidth - width) / 2, y, text, labelColour, labelScale);
}

}  // namespace

std::vector<ContactStage> contactSheetStages() {
    // Spans of the layering: the wobble bar alone on black (after the bars have gone), the
    // white bars under the logo; the end picture is held from 97000 ms and shown by 100000.
    struct Span {
        SceneId scene;
        int32_t fromMs, toMs;
    };
    constexpr Span spans[] = {
        {SceneId::title, 0, 11500},        {SceneId::stars, 11500, 14000},
        {SceneId::descent, 14000, 33855},  {SceneId::medley, 33855, 56436},
        {SceneId::climb, 56436, 63035},    {SceneId::bars, 63035, 67800},
        {SceneId::scroller, 67800, 73350}, {SceneId::wobbleBar, 77000, 80000},
        {SceneId::logoIn, 80000, 85000},   {SceneId::whiteBars, 85000, 92000},
        {SceneId::logoOut, 94000, 97000},  {SceneId::end, 97000, 100000},
    };
    std::vector<ContactStage> stages;
    for (const Span& span : spans) stages.push_back({span.scene, (span.fromMs + span.toMs) / 2});
    return stages;
}

ContactSheet::ContactSheet(int32_t durationMs, int32_t fps) {
    const int64_t frames = frameCount(durationMs, fps);
    for (const ContactStage& stage : contactSheetStages()) {
        // The first frame whose time is at least the stage's: k = ceil(ms x fps / 1000).
        const int64_t k = (int64_t{stage.ms} * fps + 999) / 1000;
        if (k >= frames) continue;
        const int32_t index = static_cast<int32_t>(picks.size());
        picks.push_back({k, stage.scene, index % columns, index / columns});
    }
    const int32_t used = static_cast<int32_t>(picks.size());
    const int32_t columnCount = used < columns ? used : columns;
    const int32_t rowCount = (used + columns - 1) / columns;
    sheet.width = margin + columnCount * (thumbWidth + margin);
    sheet.height = margin + rowCount * (thumbHeight + labelHeight + margin);
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, background);
}

void ContactSheet::add(int64_t k, int64_t ms, const uint32_t* frame) {
    for (const Pick& pick : picks) {
        if (pick.k != k) continue;
        const int32_t left = margin + pick.column * (thumbWidth + margin);
        const int32_t top = margin + pick.row * (thumbHeight + labelHeight + margin);
        // Each thumbnail pixel is the rounded mean of a 2 x 2 block, so single stars survive.
        for (int32_t y = 0; y < thumbHeight; ++y)
            for (int32_t x = 0; x < thumbWidth; ++x) {
                const uint32_t* p = frame + (y * 2) * 320 + x * 2;
                const uint32_t block[4] = {p[0], p[1], p[320], p[321]};
                uint32_t mean = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    uint32_t sum = 2;
                    for (const uint32_t q : block) sum += (q >> shift) & 0xFF;
                    mean |= (sum / 4) << shift;
                }
                sheet.pixels[static_cast<size_t>(top + y) * sheet.width + left + x] = mean;
            }
        const int32_t labelTop = top + thumbHeight + 3;
        drawCentred(sheet, left, labelTop, std::string(sceneName(pick.scene)));
        drawCentred(sheet, left, labelTop + labelLinePitch, std::to_string(ms) + " ms");
    }
}

}  // namespace lumiroll
