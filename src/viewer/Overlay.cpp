/*
 * Draws the viewer's time label and key list onto its own copy of the frame. The constructor lays
 * out the key list once into `keyLines`. compose copies the frame into `pixels`, which `picture`
 * wraps for drawing, then dims it and draws the list, then draws the label. showTimeText and the
 * label share formatShowTime.
 */
#include "viewer/Overlay.h"

#include <algorithm>
#include <cstdio>

#include "image/LabelFont.h"
#include "show/ShowSurfaces.h"
#include "viewer/ViewerOptions.h"

namespace lumiroll {

namespace {

constexpr uint32_t textColour = 0xF0F0F0;
constexpr uint32_t keyColour = 0xFFD060;
constexpr int32_t margin = 6;
constexpr int32_t linePitch = glyphHeight + 3;

// Negative times read as 0. For example, 65433 gives "1:05.433". The result is snprintf's length,
// which is the length wanted and so can be longer than `size`.
int formatShowTime(int32_t ms, char* out, size_t size) {
    ms = std::max(ms, 0);
    return std::snprintf(out, size, "%d:%02d.%03d", ms / 60000, ms / 1000 % 60, ms % 1000);
}

}  // namespace

std::string showTimeText(int32_t ms) {
    char text[32];
    formatShowTime(ms, text, sizeof text);
    return text;
}

Overlay::Overlay(std::span<const ViewerKeyHelp> keys)
    : pixels(framePixels), picture{frameWidth, frameHeight, 32, frameWidth * 4, pixels.data()} {
    // The keys in a column as wide as the widest and two spaces, what they do wrapped beside.
    constexpr int32_t keysColumn = 16;
    // The description column starts after a margin plus 16 glyph advances, and its width in
    // characters is what is left before the right margin.
    const int32_t whatX = margin + keysColumn * glyphAdvance;
    const size_t whatWidth = static_cast<size_t>((frameWidth - whatX - margin) / glyphAdvance);
    int32_t y = margin;
    keyLines.push_back({margin, y, "Keys", keyColour});
    // The heading gets three more pixels below it than the other lines.
    y += linePitch + 3;
    for (const ViewerKeyHelp& key : keys) {
        keyLines.push_back({margin, y, std::string(key.keys), keyColour});
        // A key's name shares the row of its first wrapped line, and each wrapped line moves y
        // down by one line pitch.
        for (const std::string& line : wrapWords(key.what, whatWidth)) {
            keyLines.push_back({whatX, y, line, textColour});
            y += linePitch;
        }
    }
}

const uint32_t* Overlay::compose(const uint32_t* frame, const std::optional<TimeLabel>& label, bool keyList) {
    // The frame is copied first, so drawing never touches the show's own pixels. The list is drawn
    // before the label, so the label stays on top at full brightness.
    copyPixels(frame, pixels.data(), framePixels);
    if (keyList) drawKeyList();
    if (label) drawTimeLabel(*label);
    return pixels.data();
}

void Overlay::drawTimeLabel(const TimeLabel& label) {
    char text[96];
    int length = formatShowTime(label.ms, text, sizeof text);
    // The scene name is appended only when the time fitted. The clamp below keeps `line` inside
    // the buffer even if snprintf reported more than it wrote.
    if (!label.scene.empty() && length >= 0 && static_cast<size_t>(length) < sizeof text)
        length += std::snprintf(text + length, sizeof text - length, "  %.*s", static_cast<int>(label.scene.size()),
                                label.scene.data());
    const std::string_view line(text, static_cast<size_t>(std::clamp(length, 0, static_cast<int>(sizeof text) - 1)));
    const int32_t x = margin, y = frameHeight - margin - glyphHeight;
    // A black box under the text keeps it readable on any picture.
    const int32_t boxRight = std::min(x + labelWidth(line, 1) + 3, frameWidth);
    // The box reaches 3 pixels beyond the text on every side, and its right edge is clipped to the
    // frame width.
    for (int32_t row = y - 3; row < y + glyphHeight + 3; ++row)
        std::fill(pixels.begin() + row * frameWidth + x - 3, pixels.begin() + row * frameWidth + boxRight, 0u);
    drawLabel(picture, x, y, line, textColour, 1);
}

void Overlay::drawKeyList() {
    // A quarter of the brightness keeps the picture recognisable under the text.
    for (uint32_t& p : pixels) p = (p >> 2) & 0x3F3F3F;
    for (const Line& line : keyLines) drawLabel(picture, line.x, line.y, line.text, line.colour, 1);
}

}  // namespace lumiroll
