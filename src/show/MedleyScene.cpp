// The medley: the rotozoomer, the wide picture under the lens, the turning dot logo and the
// landscape flight, cut in turn every 350 ms. Each effect's own time runs on meanwhile.
#include <cmath>

#include "show/Show.h"
#include "effects/Angles.h"
#include "effects/Rotozoomer.h"

namespace lumiroll {

void SceneScript::medley() {
    clearFrame();
    const int32_t L = in256ths(sceneTime(SceneId::descent), 3000);  // the flight goes on from the descent
    const int32_t a = in256ths(sceneTime(SceneId::medley), 2000);
    const int32_t phase = in256ths(sceneTime(SceneId::medley), 350) % 1024;
    const int32_t s = in256ths(sceneTime(SceneId::medley), 4000);

    if (phase < 256) {
        if (!drawing) return;
        const float zoom = static_cast<float>(1.0 + 5.0 * std::sin(a * radiansPer1024thTurn));
        Rotozoomer::draw(*show.surfaces().titlePicture, frame(), a, zoom);
    } else if (phase < 512) {
        if (!drawing) return;
        blitKeyed(*show.surfaces().widePicture, frame(), s - 320, 0, 0);
        show.lens.apply(frame(), 40, 0);
    } else if (phase < 768) {
        // The logo keeps whatever offsets it holds (0, 0 until it flies in).
        show.logoCloud.setAngles(0, in256ths(sceneTime(SceneId::medley), 3000), 0);
        if (drawing) show.logoCloud.drawSprites(frame());
    } else {
        show.landscape.setCamera(0, 128 * L, L, 0);
        if (drawing) show.landscape.draw(frame());
        drawStars();
    }
}

}  // namespace lumiroll
