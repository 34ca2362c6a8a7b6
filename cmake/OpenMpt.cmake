# lumiroll_openmpt: libopenmpt, which decodes the show's module in the core. Linux builds take
# Debian's package through pkg-config; Windows builds the static library that
# scripts/build-mingw-libs cross-builds into the MinGW prefix (ole32 and rpcrt4 come with it);
# the web build the one scripts/build-web-libs builds with emscripten.
if(EMSCRIPTEN)
  set(LUMIROLL_EMSCRIPTEN_PREFIX "$ENV{HOME}/.cache/lumiroll/emscripten" CACHE PATH
      "Where scripts/build-web-libs put libopenmpt for WebAssembly")
  set(LUMIROLL_OPENMPT_LIBRARY ${LUMIROLL_EMSCRIPTEN_PREFIX}/lib/libopenmpt.a)
  if(NOT EXISTS ${LUMIROLL_OPENMPT_LIBRARY})
    message(FATAL_ERROR "No libopenmpt for WebAssembly in ${LUMIROLL_EMSCRIPTEN_PREFIX}: run scripts/build-web-libs")
  endif()
  add_library(lumiroll_openmpt STATIC IMPORTED)
  set_target_properties(lumiroll_openmpt PROPERTIES IMPORTED_LOCATION ${LUMIROLL_OPENMPT_LIBRARY}
                        INTERFACE_INCLUDE_DIRECTORIES ${LUMIROLL_EMSCRIPTEN_PREFIX}/include)
elseif(WIN32)
  find_path(LUMIROLL_OPENMPT_INCLUDE_DIR libopenmpt/libopenmpt.h)
  find_library(LUMIROLL_OPENMPT_LIBRARY NAMES libopenmpt.a openmpt)
  if(NOT LUMIROLL_OPENMPT_INCLUDE_DIR OR NOT LUMIROLL_OPENMPT_LIBRARY)
    message(FATAL_ERROR "No libopenmpt for MinGW-w64 in ${LUMIROLL_MINGW_PREFIX}: run scripts/build-mingw-libs")
  endif()
  add_library(lumiroll_openmpt STATIC IMPORTED)
  set_target_properties(lumiroll_openmpt PROPERTIES IMPORTED_LOCATION ${LUMIROLL_OPENMPT_LIBRARY}
                        INTERFACE_INCLUDE_DIRECTORIES ${LUMIROLL_OPENMPT_INCLUDE_DIR}
                        INTERFACE_LINK_LIBRARIES "ole32;rpcrt4")
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(OPENMPT REQUIRED IMPORTED_TARGET libopenmpt)
  add_library(lumiroll_openmpt INTERFACE)
  target_link_libraries(lumiroll_openmpt INTERFACE PkgConfig::OPENMPT)
endif()
