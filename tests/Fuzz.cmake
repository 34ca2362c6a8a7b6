# A libFuzzer target for the picture, mask and icon decoders (clang only, off by default), run for a
# fixed number of inputs as the CTest test fuzz_decoders (label fuzz). Seeds are the real assets.
option(LUMIROLL_FUZZ "Build the libFuzzer target of the decoders (needs clang)" OFF)
if(LUMIROLL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LUMIROLL_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  # The decoders are compiled into the target itself so libFuzzer's coverage sees them.
  add_executable(lumiroll_fuzz_decoders
    ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/DecoderFuzzer.cpp
    ${PROJECT_SOURCE_DIR}/src/image/Picture.cpp
    ${PROJECT_SOURCE_DIR}/src/image/Icon.cpp
    ${PROJECT_SOURCE_DIR}/src/image/Surface.cpp)
  target_include_directories(lumiroll_fuzz_decoders PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(lumiroll_fuzz_decoders PRIVATE -g -fsanitize=fuzzer,address,undefined
                         -fno-sanitize-recover=undefined)
  target_link_options(lumiroll_fuzz_decoders PRIVATE -fsanitize=fuzzer,address,undefined)
  if(TARGET lumiroll_resources)
    target_link_libraries(lumiroll_fuzz_decoders PRIVATE lumiroll_resources)
  else()
    message(FATAL_ERROR "LUMIROLL_FUZZ needs the embedded resources (not a win32 build)")
  endif()

  # New inputs go to a scratch corpus in the build tree; the assets are only read.
  set(LUMIROLL_FUZZ_CORPUS ${CMAKE_CURRENT_BINARY_DIR}/fuzz-corpus)
  file(MAKE_DIRECTORY ${LUMIROLL_FUZZ_CORPUS})
  add_test(NAME fuzz_decoders
           COMMAND lumiroll_fuzz_decoders -runs=20000 -seed=1 -max_len=8192 -rss_limit_mb=1024
                   ${LUMIROLL_FUZZ_CORPUS} ${PROJECT_SOURCE_DIR}/assets)
  set_tests_properties(fuzz_decoders PROPERTIES LABELS fuzz TIMEOUT 600)
endif()
