# What an installation holds and how it is packaged (`cmake --install`, cpack, scripts/package).
#   Linux:   bin/lumiroll and bin/lumiroll-capture, the desktop entry, the icons, the AppStream
#            metadata and the manual pages under the prefix; a .deb.
#   Windows: one folder with the static lumiroll.exe, the README, the LICENSE and the notices of
#            what is linked into the program; a zip.
# Another build adds its own branch below, with the notices of what it links in.
if(NOT PROJECT_IS_TOP_LEVEL)
  return()  # the artwork tool's build borrows the core and installs nothing
endif()

set(LUMIROLL_APP_ID io.github.lumiroll.Lumiroll)
set(LUMIROLL_MAINTAINER "The Lumiroll authors <lumiroll@users.noreply.github.com>" CACHE STRING
    "Maintainer named in the packages")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The release this build is: the newest <release> of the AppStream metadata must carry this
# version, and gives the date of the manual pages and the package's changelog.
set(LUMIROLL_METAINFO ${PROJECT_SOURCE_DIR}/data/${LUMIROLL_APP_ID}.metainfo.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LUMIROLL_METAINFO})
file(READ ${LUMIROLL_METAINFO} metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\" date=\"([0-9]+)-([0-9]+)-([0-9]+)\"")
  message(FATAL_ERROR "data/${LUMIROLL_APP_ID}.metainfo.xml lists no release with a date")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "Version ${PROJECT_VERSION} has no <release> in data/${LUMIROLL_APP_ID}.metainfo.xml "
                      "(the newest there is ${CMAKE_MATCH_1}): add it, newest first, with its date")
endif()
set(LUMIROLL_RELEASE_DATE "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}")
set(LUMIROLL_RELEASE_YEAR ${CMAKE_MATCH_2})
math(EXPR LUMIROLL_RELEASE_MONTH "${CMAKE_MATCH_3}")
math(EXPR LUMIROLL_RELEASE_DAY "${CMAKE_MATCH_4}")

# lumiroll_notices(OUTPUT PROGRAM NAME...): one text with the notice of each library that
# PROGRAM carries linked in, from notices/NAME.txt.
function(lumiroll_notices output program)
  set(text "${program} has the libraries below linked into it. Their licences ask that their\n")
  string(APPEND text "notices travel with it; here they are.\n")
  foreach(name ${ARGN})
    set(file ${PROJECT_SOURCE_DIR}/notices/${name}.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} notice)
    string(REPEAT "=" 72 rule)
    string(APPEND text "\n${rule}\n${name}\n${rule}\n\n${notice}")
  endforeach()
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}")
endfunction()

set(CPACK_PACKAGE_NAME lumiroll)
set(CPACK_PACKAGE_VENDOR "the Lumiroll authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "audiovisual show in the old-school demo tradition")
set(CPACK_PACKAGE_DESCRIPTION [=[
One window opens, a tracker module starts, and about 97 seconds of effects
play in time with it: a starfield, a voxel landscape flight, a rotozoomer,
a scroller under a glass lens, a turning dot logo, copper bars and a wobbling
gradient bar, every pixel drawn by the program at 320 x 240 and enlarged to
the window or the screen. lumiroll-capture renders the same show without a
window into frames, hashes, a WAV file of the music or a video.]=])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(TARGET lumiroll AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  find_program(LUMIROLL_GZIP gzip REQUIRED)
  set(share ${CMAKE_CURRENT_BINARY_DIR}/share)

  # lumiroll_gzip(INPUT OUTPUT): compressed with no name or time in the header, so that every
  # build gives the same bytes.
  function(lumiroll_gzip input output)
    get_filename_component(folder ${output} DIRECTORY)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND sh -c "\"$0\" -9 -n -c \"$1\" >\"$2\"" ${LUMIROLL_GZIP} ${input} ${output}
      DEPENDS ${input} VERBATIM)
  endfunction()

  install(TARGETS lumiroll RUNTIME DESTINATION bin)
  set(pages lumiroll.6:src/viewer)
  if(TARGET lumiroll-capture)
    install(TARGETS lumiroll-capture RUNTIME DESTINATION bin)
    list(APPEND pages lumiroll-capture.1:src/capture)
  endif()
  install(FILES data/${LUMIROLL_APP_ID}.desktop DESTINATION share/applications)
  install(FILES ${LUMIROLL_METAINFO} DESTINATION share/metainfo)
  foreach(size 16 32 48 64 128 256)
    install(FILES data/icons/hicolor/${size}x${size}/apps/${LUMIROLL_APP_ID}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps)
  endforeach()

  # The manual pages, beside the usage texts they follow, with the version and date filled in.
  set(LUMIROLL_MAN_PAGES "")
  set(compressed "")
  foreach(entry ${pages})
    string(REPLACE ":" ";" entry ${entry})
    list(GET entry 0 page)
    list(GET entry 1 folder)
    configure_file(${folder}/${page}.in ${share}/man/${page} @ONLY)
    list(APPEND LUMIROLL_MAN_PAGES ${share}/man/${page})
    lumiroll_gzip(${share}/man/${page} ${share}/man/gz/${page}.gz)
    list(APPEND compressed ${share}/man/gz/${page}.gz)
    string(REGEX MATCH "[0-9]$" section ${page})
    install(FILES ${share}/man/gz/${page}.gz DESTINATION share/man/man${section})
  endforeach()

  # The licence as Debian's machine-readable copyright file, and a changelog of the release.
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  string(REGEX MATCH "Permission is hereby granted.*SOFTWARE\\." permission "${license}")
  string(REGEX REPLACE "\n\n+" "\n.\n" permission "${permission}")
  string(REPLACE "\n" "\n " permission " ${permission}")
  file(CONFIGURE OUTPUT ${share}/doc/copyright CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Lumiroll
Upstream-Contact: ${LUMIROLL_MAINTAINER}

Files: *
Copyright: ${LUMIROLL_RELEASE_YEAR} the Lumiroll authors
License: Expat
Comment: The program, its pictures, icons and music are all the project's own.

License: Expat
${permission}
")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
  # The changelog's date wants its day of the week (Zeller's congruence; 0 is Saturday).
  set(y ${LUMIROLL_RELEASE_YEAR})
  set(m ${LUMIROLL_RELEASE_MONTH})
  if(m LESS 3)
    math(EXPR m "${m} + 12")
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${LUMIROLL_RELEASE_DAY} + 13 * (${m} + 1) / 5 + ${y} % 100 + ${y} % 100 / 4 + ${y} / 400 + 5 * (${y} / 100)) % 7")
  set(weekdays Sat Sun Mon Tue Wed Thu Fri)
  list(GET weekdays ${weekday} weekday)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  math(EXPR month "${LUMIROLL_RELEASE_MONTH} - 1")
  list(GET months ${month} month)
  file(CONFIGURE OUTPUT ${share}/doc/changelog CONTENT
"lumiroll (${PROJECT_VERSION}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}.

 -- ${LUMIROLL_MAINTAINER}  ${weekday}, ${LUMIROLL_RELEASE_DAY} ${month} ${LUMIROLL_RELEASE_YEAR} 00:00:00 +0000
")
  lumiroll_gzip(${share}/doc/changelog ${share}/doc/gz/changelog.gz)
  list(APPEND compressed ${share}/doc/gz/changelog.gz)
  install(FILES ${share}/doc/copyright ${share}/doc/gz/changelog.gz DESTINATION share/doc/lumiroll)
  add_custom_target(lumiroll_compressed_docs ALL DEPENDS ${compressed})

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LUMIROLL_MAINTAINER})
  set(CPACK_DEBIAN_PACKAGE_SECTION video)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS ffmpeg)
elseif(LUMIROLL_PLATFORM STREQUAL "win32")
  install(TARGETS lumiroll RUNTIME DESTINATION .)
  install(FILES README.md DESTINATION . RENAME README.txt)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
  # What the static program carries of other people's code: the music's decoder and MinGW-w64's
  # runtime and threads (GCC's own runtime libraries are under its runtime library exception).
  lumiroll_notices(${CMAKE_CURRENT_BINARY_DIR}/NOTICES.txt lumiroll.exe libopenmpt mingw-w64-runtime winpthreads)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/NOTICES.txt DESTINATION .)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME lumiroll-${PROJECT_VERSION}-win64)
endif()

include(CPack)
