# End-to-end tests: the program (and a probe showing a test picture through the same display
# code) run under Xvfb with openbox, driven by xdotool and wmctrl, looked at with xwininfo and
# ImageMagick. Each test starts its own X server, so they may run side by side.
if(TARGET lumiroll_sdl)
  add_executable(lumiroll_present_probe e2e/PresentProbe.cpp)
  target_link_libraries(lumiroll_present_probe PRIVATE lumiroll_sdl)
  # A screen dump never shows the pointer: this asks the X server what the cursor looks like.
  find_package(X11 REQUIRED)
  add_executable(lumiroll_cursor_probe e2e/CursorProbe.cpp)
  target_link_libraries(lumiroll_cursor_probe PRIVATE X11::X11 X11::Xfixes)

  set(LUMIROLL_E2E ${CMAKE_CURRENT_SOURCE_DIR}/e2e)
  foreach(depth 24 16 15)
    add_test(NAME e2e.window_${depth}
             COMMAND bash ${LUMIROLL_E2E}/show_window.sh $<TARGET_FILE:lumiroll> ${depth})
    add_test(NAME e2e.colours_${depth}
             COMMAND bash ${LUMIROLL_E2E}/colours.sh $<TARGET_FILE:lumiroll_present_probe> ${depth} software)
  endforeach()
  # The program itself with a sound device that goes away on cue, and that tells when it closes.
  add_executable(lumiroll_sound_probe e2e/SoundProbe.cpp)
  target_link_libraries(lumiroll_sound_probe PRIVATE lumiroll_sdl)
  foreach(script quit_signals sound_lost)
    add_test(NAME e2e.${script}
             COMMAND bash ${LUMIROLL_E2E}/${script}.sh $<TARGET_FILE:lumiroll> $<TARGET_FILE:lumiroll_sound_probe>)
  endforeach()
  foreach(script close_window zoom_and_resize no_display display_lost wayland_lost hidden_window monitor_choice)
    add_test(NAME e2e.${script} COMMAND bash ${LUMIROLL_E2E}/${script}.sh $<TARGET_FILE:lumiroll>)
  endforeach()
  add_test(NAME e2e.viewer_options
           COMMAND bash ${LUMIROLL_E2E}/viewer_options.sh $<TARGET_FILE:lumiroll> ${PROJECT_VERSION})
  # During the title its picture's pixels are on screen as they are in the asset.
  lumiroll_resource_asset(${LUMIROLL_RESOURCE_titlePicture} LUMIROLL_TITLE_PICTURE)
  add_test(NAME e2e.viewer_pacing_and_screenshot
           COMMAND bash ${LUMIROLL_E2E}/viewer_pacing_and_screenshot.sh $<TARGET_FILE:lumiroll>
                   ${LUMIROLL_TITLE_PICTURE})
  # Both presentation paths: on Mesa's software GL (as under Xvfb) the accelerated one is taken
  # only when asked for by name.
  foreach(path software accelerated)
    add_test(NAME e2e.viewer_fullscreen_${path}
             COMMAND bash ${LUMIROLL_E2E}/viewer_fullscreen.sh $<TARGET_FILE:lumiroll>
                     $<TARGET_FILE:lumiroll_cursor_probe> ${LUMIROLL_TITLE_PICTURE} ${path})
  endforeach()
  add_test(NAME e2e.colours_24_accelerated
           COMMAND bash ${LUMIROLL_E2E}/colours.sh $<TARGET_FILE:lumiroll_present_probe> 24 accelerated)
  set_tests_properties(e2e.viewer_fullscreen_accelerated e2e.colours_24_accelerated
                       PROPERTIES ENVIRONMENT SDL_RENDER_DRIVER=opengl)
  # The whole show, against the end picture as ImageMagick decodes it from the asset.
  lumiroll_resource_asset(${LUMIROLL_RESOURCE_endPicture} LUMIROLL_END_PICTURE)
  add_test(NAME e2e.show_scenes
           COMMAND bash ${LUMIROLL_E2E}/show_scenes.sh $<TARGET_FILE:lumiroll> ${LUMIROLL_END_PICTURE}
                   ${CMAKE_CURRENT_BINARY_DIR}/e2e-shots)
  # Built with the sanitizers, the program plays the whole show without a single report.
  if(LUMIROLL_SANITIZE)
    add_test(NAME sanitize.whole_show
             COMMAND bash ${LUMIROLL_E2E}/whole_show_clean.sh $<TARGET_FILE:lumiroll>)
    set_tests_properties(sanitize.whole_show PROPERTIES LABELS sanitize TIMEOUT 240 RESOURCE_LOCK x11)
    # The ends and the device lost and found again, too: nothing reported on the way.
    foreach(script quit_signals sound_lost)
      add_test(NAME sanitize.${script}
               COMMAND bash ${LUMIROLL_E2E}/${script}.sh $<TARGET_FILE:lumiroll> $<TARGET_FILE:lumiroll_sound_probe>)
    endforeach()
    foreach(script display_lost wayland_lost)
      add_test(NAME sanitize.${script} COMMAND bash ${LUMIROLL_E2E}/${script}.sh $<TARGET_FILE:lumiroll>)
    endforeach()
    set_tests_properties(sanitize.quit_signals sanitize.sound_lost sanitize.display_lost sanitize.wayland_lost
                         PROPERTIES LABELS sanitize TIMEOUT 120 RESOURCE_LOCK x11)
  endif()
  get_property(LUMIROLL_E2E_TESTS DIRECTORY PROPERTY TESTS)
  list(FILTER LUMIROLL_E2E_TESTS INCLUDE REGEX "^e2e\\.")
  # One X server at a time: Xvfb servers starting side by side can race for a display number.
  set_tests_properties(${LUMIROLL_E2E_TESTS} PROPERTIES LABELS e2e TIMEOUT 90 RESOURCE_LOCK x11)
  set_tests_properties(e2e.show_scenes PROPERTIES TIMEOUT 180)
endif()

# The viewer's keys and its --start-at, --loop and --exit-at-end, against the capture tool's
# frames.
if(TARGET lumiroll_sdl AND TARGET lumiroll-capture)
  foreach(script controls_keys controls_options)
    add_test(NAME e2e.${script}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${script}.sh $<TARGET_FILE:lumiroll>
                     $<TARGET_FILE:lumiroll-capture>)
    set_tests_properties(e2e.${script} PROPERTIES LABELS e2e TIMEOUT 120 RESOURCE_LOCK x11)
  endforeach()
endif()
