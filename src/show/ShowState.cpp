/*
 * Copies the state one frame hands to the next out of the show's objects and writes it back. The
 * constructor reads each object's fields into plain values and fixed arrays, and restore writes
 * the same fields back in the same grouping. copyOf and put do this for the two point clouds. The
 * snapshot owns its copies, so the show can run on and later be put back to it.
 */
#include "show/ShowState.h"

#include <algorithm>

#include "show/Show.h"

namespace lumiroll {
namespace {

// Copies the first `count` points out of the cloud's buffer into a vector the state owns, together
// with the cloud's offsets and angles.
ShowState::Cloud copyOf(const PointCloud& cloud) {
    return {std::vector<CloudPoint>(cloud.points.get(), cloud.points.get() + cloud.count), cloud.offsetX,
            cloud.offsetY, cloud.angleX, cloud.angleY, cloud.angleZ};
}

// Writes into the cloud's existing buffer without resizing it, which is why restore allocates
// nothing; the buffer must hold at least `from.points.size()` points, the count copyOf took.
void put(const ShowState::Cloud& from, PointCloud& cloud) {
    std::copy(from.points.begin(), from.points.end(), cloud.points.get());
    cloud.offsetX = from.offsetX;
    cloud.offsetY = from.offsetY;
    cloud.angleX = from.angleX;
    cloud.angleY = from.angleY;
    cloud.angleZ = from.angleZ;
}

}  // namespace

ShowState::ShowState(const Show& show)
    : stars(copyOf(show.starCloud)),
      logo(copyOf(show.logoCloud)),
      camera{show.landscape.farLeftX, show.landscape.farLeftY, show.landscape.farRightX, show.landscape.farRightY,
             show.landscape.cameraX,  show.landscape.cameraY,  show.landscape.eyeHeight},
      rgbBars(show.rgbBars.bars),
      whiteBars(show.whiteBars.bars),
      wobbleRows(show.wobbleBar.wobbleRows),
      scenes(show.timeline.scenes),
      fadeLevel(show.fade.level),
      starsHeld(show.script.starsHeld) {}

// Mirrors the constructor field for field: a field captured there but not written back here, or
// the reverse, does not carry across a restore.
void ShowState::restore(Show& show) const {
    put(stars, show.starCloud);
    put(logo, show.logoCloud);
    Landscape& l = show.landscape;
    l.farLeftX = camera.farLeftX;
    l.farLeftY = camera.farLeftY;
    l.farRightX = camera.farRightX;
    l.farRightY = camera.farRightY;
    l.cameraX = camera.cameraX;
    l.cameraY = camera.cameraY;
    l.eyeHeight = camera.eyeHeight;
    show.rgbBars.bars = rgbBars;
    show.whiteBars.bars = whiteBars;
    show.wobbleBar.wobbleRows = wobbleRows;
    show.timeline.scenes = scenes;
    show.fade.level = fadeLevel;
    show.script.starsHeld = starsHeld;
}

}  // namespace lumiroll
