# Cross-compiling for 32-bit Windows (x86) with Debian's MinGW-w64 (POSIX
# thread model, which C++ threads in Qt need). One 32-bit program runs on
# every Windows from 7 SP1 on, 32- and 64-bit alike.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
# Programs run on this machine; libraries and headers come from the Windows side.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The cross-built libraries (Qt, GoogleTest), from scripts/lib/windows-deps.sh.
if(DEFINED ENV{VENDRASIL_WINDOWS_DEPS} AND NOT "$ENV{VENDRASIL_WINDOWS_DEPS}" STREQUAL "")
    list(APPEND CMAKE_FIND_ROOT_PATH "$ENV{VENDRASIL_WINDOWS_DEPS}")
endif()
