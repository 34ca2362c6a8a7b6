# The show in a web page, built with emscripten (src/platform/web/): the canvas, the keys and
# WebAudio through emscripten's HTML5 interface and small scripts of our own, no SDL. Makes
#   lumiroll.js, lumiroll.wasm   the page's program, beside index.html and lumiroll-audio.js;
#   lumiroll-capture.js (.wasm)  the capture tool's frame hashes under node.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "LUMIROLL_PLATFORM=web needs emscripten: emcmake cmake ... (see scripts/build-web)")
endif()

set(web ${CMAKE_CURRENT_LIST_DIR}/../src/platform/web)
# Nothing is fetched or threaded: no emscripten ports, no SharedArrayBuffer.
set(LUMIROLL_WEB_LINK_OPTIONS -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432)

add_executable(lumiroll ${web}/main.cpp ${web}/WebDisplay.cpp ${web}/WebAudioDevice.cpp ${web}/BrowserCounter.cpp)
target_link_libraries(lumiroll PRIVATE lumiroll_viewer lumiroll_resources)
target_link_options(lumiroll PRIVATE ${LUMIROLL_WEB_LINK_OPTIONS} -sENVIRONMENT=web
                    "-sEXPORTED_FUNCTIONS=_main,_lumirollStart,_lumirollShowMs")
# The page and the audio worklet go beside the program. The page carries the desktop icon
# inside itself, so that it is fetched with nothing else.
set(icon ${CMAKE_CURRENT_LIST_DIR}/../data/icons/hicolor/32x32/apps/io.github.lumiroll.Lumiroll.png)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${icon})
execute_process(COMMAND base64 -w0 ${icon} OUTPUT_VARIABLE LUMIROLL_ICON_BASE64 COMMAND_ERROR_IS_FATAL ANY)
configure_file(${web}/index.html ${CMAKE_CURRENT_BINARY_DIR}/index.html @ONLY)
configure_file(${web}/lumiroll-audio.js ${CMAKE_CURRENT_BINARY_DIR}/lumiroll-audio.js COPYONLY)

# The capture tool's options and virtual-clock show, without its PNG, WAV and video writers.
add_executable(lumiroll-capture-node ${web}/capture/main.cpp
               ${CMAKE_CURRENT_LIST_DIR}/../src/capture/CaptureOptions.cpp
               ${CMAKE_CURRENT_LIST_DIR}/../src/capture/CaptureShow.cpp)
target_link_libraries(lumiroll-capture-node PRIVATE lumiroll_core lumiroll_resources)
target_compile_definitions(lumiroll-capture-node PRIVATE LUMIROLL_VERSION="${PROJECT_VERSION}")
target_link_options(lumiroll-capture-node PRIVATE ${LUMIROLL_WEB_LINK_OPTIONS} -sENVIRONMENT=node -sNODERAWFS=1
                    -sEXIT_RUNTIME=1)
set_target_properties(lumiroll-capture-node PROPERTIES OUTPUT_NAME lumiroll-capture)
