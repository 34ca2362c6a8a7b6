# lumiroll-capture: renders the show on a virtual clock into frames, hashes, the music as a WAV
# and a video through ffmpeg. It needs no display; its own sources live in src/capture/.
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)

file(GLOB LUMIROLL_CAPTURE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/capture/*.cpp)
list(FILTER LUMIROLL_CAPTURE_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(lumiroll_capture STATIC ${LUMIROLL_CAPTURE_SOURCES})
target_link_libraries(lumiroll_capture PUBLIC lumiroll_core lumiroll_resources PNG::PNG ZLIB::ZLIB)
target_compile_definitions(lumiroll_capture PRIVATE LUMIROLL_VERSION="${PROJECT_VERSION}")

add_executable(lumiroll-capture src/capture/main.cpp)
target_link_libraries(lumiroll-capture PRIVATE lumiroll_capture)

# The capture's own benchmarks (the whole show at 60 fps, one frame of each stage).
if(LUMIROLL_BENCH)
  find_package(benchmark REQUIRED)
  file(GLOB LUMIROLL_CAPTURE_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/capture/*_bench.cpp)
  add_executable(lumiroll_capture_bench ${LUMIROLL_CAPTURE_BENCH_SOURCES})
  target_link_libraries(lumiroll_capture_bench PRIVATE lumiroll_capture benchmark::benchmark_main)
endif()
