#include "capture/CaptureShow.h"

#include "show/RunShow.h"

namespace lumiroll {

// The start-up of the program, step for step, minus the display: content, buffers and
// pictures, the black frame, then show millisecond 0.
CaptureShow::CaptureShow() : objects(std::make_unique<ShowObjects>(counter, audio)) {
    setUpContent(*objects);
    surfaces = std::make_unique<ShowSurfaces>();
    fillPixels(surfaces->frameSurface->pixels, framePixels, 0, 0);
    counter.ms = 0;
    objects->timeline.start();
    script = std::make_unique<SceneScript>(*objects, *surfaces);
}

CaptureShow::~CaptureShow() = default;

void CaptureShow::renderAt(int32_t ms) {
    counter.ms = ms;
    objects->timeline.update();
    script->run();
}

const uint32_t* CaptureShow::frame() const { return surfaces->frameSurface->pixels; }

}  // namespace lumiroll
