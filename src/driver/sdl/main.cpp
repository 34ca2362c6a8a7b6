#include "display/sdl/SdlDisplay.h"
#include "driver/RunShow.h"
#include "driver/sdl/MonotonicCounter.h"

namespace lumiroll {
namespace {

// The long-lived objects, constructed before main in this order and destroyed in reverse.
MonotonicCounter monotonicCounter;
Timer masterClock(monotonicCounter);

}  // namespace
}  // namespace lumiroll

// No command line: the show has nothing to configure.
int main() {
    lumiroll::SdlPlatform platform;
    return lumiroll::runShow(platform, lumiroll::masterClock);
}
