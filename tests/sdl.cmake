# Tests of the SDL platform layer that need no display: they run on SDL's offscreen video driver
# and on software renderers drawing into plain surfaces.
if(TARGET lumiroll_sdl)
  file(GLOB LUMIROLL_SDL_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sdl/*_test.cpp)
  add_executable(lumiroll_sdl_tests ${LUMIROLL_SDL_TEST_SOURCES})
  target_link_libraries(lumiroll_sdl_tests PRIVATE lumiroll_sdl GTest::gtest_main)
  gtest_discover_tests(lumiroll_sdl_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit TIMEOUT 60)
endif()
