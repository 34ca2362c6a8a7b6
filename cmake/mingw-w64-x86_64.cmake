# Cross-compiles the Windows program with Debian's MinGW-w64 (64-bit only: this machine's Wine
# cannot run 32-bit programs). The -posix compilers carry C++ threads, which the waveOut device
# and libopenmpt use.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LUMIROLL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LUMIROLL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LUMIROLL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${LUMIROLL_MINGW_TRIPLE}-windres)

# Libraries we cross-build ourselves (libopenmpt, googletest) live in one prefix outside the tree.
set(LUMIROLL_MINGW_PREFIX "$ENV{HOME}/.cache/lumiroll/mingw-w64" CACHE PATH
    "Prefix of the libraries cross-built for MinGW-w64")
set(CMAKE_FIND_ROOT_PATH /usr/${LUMIROLL_MINGW_TRIPLE} ${LUMIROLL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: the C and C++ runtimes and winpthreads linked in, no DLLs to ship.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs run under Wine in a private prefix (see scripts/wine-run).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
