/*
 * Reads the page's millisecond clock and scales it to whole microseconds.
 */
#include "platform/web/BrowserCounter.h"

#include <emscripten/emscripten.h>

namespace lumiroll {

int64_t BrowserCounter::counterValue() { return static_cast<int64_t>(emscripten_get_now() * 1000.0); }

}  // namespace lumiroll
