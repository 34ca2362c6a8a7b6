# The Linux program: SDL2 for the window, events and audio output (src/platform/sdl/).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
# Xlib itself, to outlive a broken connection to the X server (its exit handler came in 1.7).
pkg_check_modules(XLIB REQUIRED IMPORTED_TARGET x11>=1.7)
# The Wayland client library, to tell a compositor that went away from a closed window.
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)

file(GLOB LUMIROLL_SDL_SOURCES CONFIGURE_DEPENDS src/platform/sdl/*.cpp)
list(FILTER LUMIROLL_SDL_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(lumiroll_sdl STATIC ${LUMIROLL_SDL_SOURCES})
target_link_libraries(lumiroll_sdl PUBLIC lumiroll_viewer PkgConfig::SDL2 PkgConfig::ALSA PkgConfig::XLIB
                      PkgConfig::WAYLAND_CLIENT)
# The assets, built in (after the core, which looks them up).
target_link_libraries(lumiroll_sdl PUBLIC lumiroll_resources)

add_executable(lumiroll src/platform/sdl/main.cpp)
target_link_libraries(lumiroll PRIVATE lumiroll_sdl)
