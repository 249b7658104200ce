# Cross-compiles the Qt-free parts for 64-bit Windows with Debian's MinGW-w64
# (package g++-mingw-w64-x86-64-posix) and runs their tests under Wine:
#   cmake -S . -B build/mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DVOZINDA_GUI=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VOZINDA_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${VOZINDA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VOZINDA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VOZINDA_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW tree only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VOZINDA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread linked in: the programs need no DLL beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Boost is header-only here: the host's headers through a folder that holds
# nothing but a link to them, so no other host header reaches the compiler.
if(NOT DEFINED CACHE{Boost_INCLUDE_DIR} AND EXISTS /usr/include/boost/version.hpp AND NOT CMAKE_IN_TRY_COMPILE)
  set(vozinda_host_boost ${CMAKE_BINARY_DIR}/host-boost)
  file(MAKE_DIRECTORY ${vozinda_host_boost})
  file(CREATE_LINK /usr/include/boost ${vozinda_host_boost}/boost SYMBOLIC)
  set(Boost_INCLUDE_DIR ${vozinda_host_boost} CACHE PATH "Boost headers for the cross build")
endif()
set(Boost_NO_BOOST_CMAKE ON)

# GoogleTest from source (package googletest), built with this compiler.
set(VOZINDA_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")

# Tests and test discovery run under Wine, quiet, in a prefix of this build's own.
# Start Wine's server and services before ctest (tools/vozinda.sh test does):
# a fresh prefix takes a while, longer than test discovery waits.
find_program(VOZINDA_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VOZINDA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env WINEDEBUG=-all
      WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDLLOVERRIDES=mscoree,mshtml= ${VOZINDA_WINE})
endif()
