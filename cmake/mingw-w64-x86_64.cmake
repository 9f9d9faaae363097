# Cross build for 64-bit Windows with Debian's mingw-w64 compiler (POSIX thread model).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
# The Qt that scripts/qt-mingw.sh builds for Windows lies outside the compiler's own root.
if(MARQUELL_QT_MINGW)
  list(APPEND CMAKE_FIND_ROOT_PATH "${MARQUELL_QT_MINGW}")
  list(APPEND CMAKE_PREFIX_PATH "${MARQUELL_QT_MINGW}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's own run-time libraries are linked in, so that a program runs without DLLs
# beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
