# The Windows program under Wine (label wine), in the MinGW cross build only: each case runs in
# its own Xvfb and Wine prefix (tests/win32/wine-case). The unit tests of this build run under
# Wine too, through the toolchain's emulator.
if(NOT LUMIROLL_PLATFORM STREQUAL "win32")
  return()
endif()

# A console program that finds, measures and pokes the show's window from outside.
add_executable(lumiroll_probe win32/WindowProbe.cpp)
# The show's window and presentation around a known picture, for exact colour checks.
add_executable(lumiroll_pattern win32/PatternWindow.cpp)
target_link_libraries(lumiroll_pattern PRIVATE lumiroll_win32 lumiroll_resources)
# The music player on the waveOut device, in the show's order of calls.
add_executable(lumiroll_play win32/PlayMusic.cpp)
target_link_libraries(lumiroll_play PRIVATE lumiroll_win32 lumiroll_resources)

# The whole program on a waveOut device that goes away mid-show.
add_executable(lumiroll_lost_sound WIN32 win32/LostSoundShow.cpp)
target_link_libraries(lumiroll_lost_sound PRIVATE lumiroll_win32 lumiroll_resources)
# The waveOut device on drivers of the tests' own that fail as removed or hung devices do.
add_executable(lumiroll_win32_tests win32/WaveOutAudioDevice_test.cpp)
target_link_libraries(lumiroll_win32_tests PRIVATE lumiroll_win32 GTest::gtest_main)
gtest_discover_tests(lumiroll_win32_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)

set(LUMIROLL_WINE_CASES window escape close end_session console_break sound_lost minimised alt_f4 zoom dpi icon screensaver
    depth32 depth16 depth8 show music stream no_sound
    options message_box fullscreen scale pacing controls)
foreach(case ${LUMIROLL_WINE_CASES})
  add_test(NAME wine.${case}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/win32/wine-case ${case} $<TARGET_FILE:lumiroll>
                   $<TARGET_FILE:lumiroll_probe> $<TARGET_FILE:lumiroll_pattern> $<TARGET_FILE:lumiroll_play>
                   ${PROJECT_SOURCE_DIR}/assets $<TARGET_FILE:lumiroll_lost_sound>)
  set_tests_properties(wine.${case} PROPERTIES LABELS wine TIMEOUT 180 SKIP_RETURN_CODE 77)
endforeach()
# Frame rates are measured on a machine not busy with the other cases.
set_tests_properties(wine.pacing PROPERTIES RUN_SERIAL TRUE)
