#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image/Surface.h"
#include "viewer/ViewerOptions.h"

namespace lumiroll {

// A show time as m:ss.mmm, e.g. "1:05.433"; 0 below 0.
std::string showTimeText(int32_t ms);

// What the viewer draws over the picture it presents: always onto a copy of the show's frame,
// never the frame itself, so the show, its screenshots and its captures stay as they are. The
// copy and the list's layout are made once; composing allocates nothing.
class Overlay {
public:
    // The show time and the name of its scene, for the lower left corner.
    struct TimeLabel {
        int32_t ms;
        std::string_view scene;
    };

    // `keys` is the list shown on request: the desktop's unless a platform has keys of its own.
    explicit Overlay(std::span<const ViewerKeyHelp> keys = viewerKeys());

    // A copy of the 320 x 240 frame with the time label (if any) and the list of keys (if
    // asked) over it; valid until the next call.
    const uint32_t* compose(const uint32_t* frame, const std::optional<TimeLabel>& label, bool keyList);

private:
    void drawTimeLabel(const TimeLabel& label);
    void drawKeyList();

    struct Line {
        int32_t x, y;
        std::string text;
        uint32_t colour;
    };
    std::vector<Line> keyLines;
    std::vector<uint32_t> pixels;
    Surface picture;
};

}  // namespace lumiroll
