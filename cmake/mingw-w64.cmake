# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX threads flavour,
# which std::thread needs). scripts/windows.sh passes this file and, in
# CMAKE_PREFIX_PATH, the prefix holding the libraries it cross-built.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(T4A_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${T4A_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${T4A_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${T4A_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW sysroot and the cross-built prefix only;
# programs from the build machine.
set(T4A_WIN_PREFIX "" CACHE PATH "Prefix of the libraries cross-built for Windows")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES T4A_WIN_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${T4A_MINGW_TRIPLET} ${T4A_WIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The programs run on a bare Windows: no MinGW runtime DLLs beside them, and zlib's
# static library rather than its DLL.
set(ZLIB_USE_STATIC_LIBS ON)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run under Wine here.
find_program(T4A_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(T4A_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${T4A_WINE})
endif()

# JUCE's CMake package is the build machine's (juce-modules-source): its modules are
# sources, compiled here for Windows; juceaide runs here.
if(NOT JUCE_DIR)
  file(GLOB T4A_HOST_JUCE_DIRS /usr/lib/*/cmake/JUCE-* /usr/lib/cmake/JUCE-*)
  if(T4A_HOST_JUCE_DIRS)
    list(GET T4A_HOST_JUCE_DIRS 0 T4A_HOST_JUCE_DIR)
    set(JUCE_DIR "${T4A_HOST_JUCE_DIR}" CACHE PATH "JUCE's CMake package on the build machine" FORCE)
  endif()
endif()
