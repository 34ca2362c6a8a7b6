#include "capture/ContactSheet.h"

#include <string>

#include "capture/FrameClock.h"
#include "capture/LabelFont.h"

namespace lumiroll {
namespace {

constexpr uint32_t background = 0x101018;
constexpr uint32_t labelColour = 0xC8C8C8;
constexpr int32_t labelScale = 2;

}  // namespace

std::vector<int32_t> contactSheetTimes() {
    // The spans of the layering; the end picture is held from 97000 ms, shown by 100000.
    constexpr int32_t bounds[] = {0,     11500, 14000, 33855, 56436, 63035, 67800, 73350,
                                  77000, 80000, 85000, 92000, 94000, 97000, 100000};
    std::vector<int32_t> times;
    for (size_t i = 0; i + 1 < std::size(bounds); ++i) times.push_back((bounds[i] + bounds[i + 1]) / 2);
    return times;
}

ContactSheet::ContactSheet(int32_t durationMs, int32_t fps) {
    const int64_t frames = frameCount(durationMs, fps);
    for (const int32_t time : contactSheetTimes()) {
        // The first frame whose time is at least `time`: k = ceil(time x fps / 1000).
        const int64_t k = (int64_t{time} * fps + 999) / 1000;
        if (k >= frames) continue;
        const int32_t index = static_cast<int32_t>(picks.size());
        picks.push_back({k, index % columns, index / columns});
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
        const std::string label = std::to_string(ms) + " ms";
        const int32_t textWidth = static_cast<int32_t>(label.size()) * glyphAdvance * labelScale - labelScale;
        drawLabel(sheet, left + (thumbWidth - textWidth) / 2, top + thumbHeight + 3, label, labelColour,
                  labelScale);
    }
}

}  // namespace lumiroll
