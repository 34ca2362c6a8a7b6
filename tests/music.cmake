# The music tests: the MusicPlayer on the SDL audio device (SDL's disk and dummy drivers, so no
# sound card is needed), the Impulse Tracker writer of tools/music, and the show's module as
# libopenmpt plays it. They need neither display nor sound server, hence the label unit.
if(TARGET lumiroll_sdl)
  file(GLOB LUMIROLL_MUSIC_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/music/*_test.cpp)
  add_executable(lumiroll_music_tests ${LUMIROLL_MUSIC_TEST_SOURCES}
                 ${PROJECT_SOURCE_DIR}/tools/music/ItWriter.cpp)
  target_include_directories(lumiroll_music_tests PRIVATE ${PROJECT_SOURCE_DIR}/tools/music
                             ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(lumiroll_music_tests PRIVATE lumiroll_sdl GTest::gtest_main)
  if(TARGET lumiroll_resources)
    target_link_libraries(lumiroll_music_tests PRIVATE lumiroll_resources)
  endif()
  gtest_discover_tests(lumiroll_music_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endif()
