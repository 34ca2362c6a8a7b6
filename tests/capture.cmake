# The capture tool's tests. Quick ones run with the unit tests; the whole-show runs (determinism
# over every frame, the golden frames) carry the label `capture`.
if(NOT TARGET lumiroll-capture)
  return()
endif()

set(LUMIROLL_CAPTURE_TEST_DEFINITIONS
  LUMIROLL_CAPTURE_TOOL="$<TARGET_FILE:lumiroll-capture>"
  LUMIROLL_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/golden"
  LUMIROLL_VERSION="${PROJECT_VERSION}")

file(GLOB LUMIROLL_CAPTURE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/capture/*_test.cpp)
add_executable(lumiroll_capture_tests ${LUMIROLL_CAPTURE_TEST_SOURCES})
target_include_directories(lumiroll_capture_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/capture)
target_link_libraries(lumiroll_capture_tests PRIVATE lumiroll_capture GTest::gtest_main)
target_compile_definitions(lumiroll_capture_tests PRIVATE ${LUMIROLL_CAPTURE_TEST_DEFINITIONS})
add_dependencies(lumiroll_capture_tests lumiroll-capture)
gtest_discover_tests(lumiroll_capture_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)

file(GLOB LUMIROLL_CAPTURE_SHOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/capture/show/*_test.cpp)
add_executable(lumiroll_capture_show_tests ${LUMIROLL_CAPTURE_SHOW_SOURCES})
target_include_directories(lumiroll_capture_show_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/capture)
target_link_libraries(lumiroll_capture_show_tests PRIVATE lumiroll_capture GTest::gtest_main)
target_compile_definitions(lumiroll_capture_show_tests PRIVATE ${LUMIROLL_CAPTURE_TEST_DEFINITIONS})
add_dependencies(lumiroll_capture_show_tests lumiroll-capture)
gtest_discover_tests(lumiroll_capture_show_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS capture TIMEOUT 600)

# A full disk needs a small one mounted in a mount namespace of the test's own: root, and / a
# mount point (not so in a chroot, where the test says it is skipped).
add_test(NAME capture.full_disk COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/capture/full_disk.sh $<TARGET_FILE:lumiroll-capture>)
set_tests_properties(capture.full_disk PROPERTIES LABELS unit SKIP_RETURN_CODE 77 TIMEOUT 120)
