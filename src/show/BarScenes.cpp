// The middle of the show: coloured bars over the stars, the wide picture scrolling across,
// the white bars and the wobble bar.
#include <algorithm>
#include <cmath>

#include "show/Show.h"
#include "effects/Angles.h"
#include "effects/Truncate.h"

namespace lumiroll {

void SceneScript::colouredBars() {
    clearFrame();
    const int32_t a[3] = {in256ths(sceneTime(SceneId::bars), 3000),
                          in256ths(sceneTime(SceneId::bars), 2900),
                          in256ths(sceneTime(SceneId::bars), 2800)};
    const Scene& scene = show.timeline.scene(SceneId::bars);
    // Slide down into place over 4000 ms; in the last 3000 ms slide on down and out.
    int32_t o = std::min(240, mulDivTruncated(sceneTime(SceneId::bars), 240, 4000)) - 240;
    if (sceneTime(SceneId::bars) >= (scene.endMs - scene.startMs) - 3000)
        o = mulDivTruncated(elapsed() - scene.endMs + 3000, 240, 3000);
    for (int k = 0; k < 3; ++k) {
        CopperBar& bar = show.rgbBars.bars[k];
        bar.top =
            truncToInt32OrMin(70.0 * std::sin(a[k] * radiansPer256thTurn) + (120 - bar.thickness / 2)) + o;
    }
    if (drawing) show.rgbBars.draw(frame());

    // From the first frame of the scroller on, stars stop at the eye: the field runs empty.
    if (active(SceneId::scroller) || starsHeld) {
        advanceStarsClamped(show.starCloud, starStep);
        starsHeld = 1;
    } else {
        advanceStars(show.starCloud, starStep);
    }
    if (drawing) show.starCloud.drawPixels(frame(), 0);
}

void SceneScript::wideScroller() {
    // Never clears: the picture's non-black pixels lie over the bars.
    if (!drawing) return;
    const int32_t x = in256ths(sceneTime(SceneId::scroller), 600);
    if (x < 1920) blitKeyed(*show.surfaces().widePicture, frame(), x - 320, 0, 0);
}

void SceneScript::whiteBars() {
    const int32_t p = in256ths(sceneTime(SceneId::whiteBars), 3000);
    // From 240 rows above the frame to 240 below it over 8000 ms.
    const int32_t o = std::min(480, mulDivTruncated(sceneTime(SceneId::whiteBars), 240, 4000)) - 240;
    clearFrame();
    for (int k = 0; k < 5; ++k) {
        CopperBar& bar = show.whiteBars.bars[k];
        bar.top =
            truncToInt32OrMin(90.0 * std::sin((p + 5 * k) * radiansPer256thTurn) + (120 - bar.thickness / 2)) +
            o;
    }
    if (drawing) show.whiteBars.draw(frame());
}

void SceneScript::wobbleBar() {
    const int32_t a = in256ths(sceneTime(SceneId::wobbleBar), 3000);
    const int32_t b = in256ths(sceneTime(SceneId::wobbleBar), 2100);
    // The smear grows to 240 rows over 2500 ms, and shrinks away once the logo flies in.
    int32_t n;
    if (active(SceneId::logoIn))
        n = std::max(0,
                     240 + mulDivTruncated(show.timeline.scene(SceneId::logoIn).startMs - elapsed(), 240, 8000));
    else
        n = std::min(240, mulDivTruncated(sceneTime(SceneId::wobbleBar), 240, 2500));
    if (!active(SceneId::bars) && !active(SceneId::whiteBars)) clearFrame();
    for (int r = 0; r < 240; ++r) {
        const double s1 = std::sin((a + r) * radiansPer256thTurn);
        const double s2 = std::sin((b + r) * radiansPer256thTurn);
        WobbleRow& row = show.wobbleBar.wobbleRows[r];
        row.left = truncToInt32OrMin(((100.0 * s1) * s2) * s1 + 160.0);  // 60..260: inside the frame
        row.span = n;
    }
    if (drawing) show.wobbleBar.draw(frame());
}

}  // namespace lumiroll
