# Cross build for 64-bit Windows with Debian's MinGW-w64, the posix thread
# model (std::thread and std::mutex over winpthreads):
#   cmake -DCMAKE_TOOLCHAIN_FILE=packaging/windows/mingw-w64-x86_64.cmake ...
# The programs link the C++ runtime, winpthreads and zlib in, so that they
# need no DLL of the compiler's on a clean Windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VOIDWAY_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${VOIDWAY_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VOIDWAY_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${VOIDWAY_MINGW}-windres)

# The target's own libraries and headers only; programs from the build host.
set(CMAKE_FIND_ROOT_PATH /usr/${VOIDWAY_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc")
set(ZLIB_USE_STATIC_LIBS ON)

# Tests run through Wine.
find_program(VOIDWAY_WINE NAMES wine)
if(VOIDWAY_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VOIDWAY_WINE})
endif()
