#!/usr/bin/env bash
# Builds the Windows release of Voidway on Debian, with Debian's MinGW-w64:
#   ./windows.sh          build build-windows/voidway-VERSION-windows-x64.zip
#   ./windows.sh --test   build, then run the Windows checks under Wine
#                         (tests/windows/run.sh: the same traces, sound, shots
#                         and hall files as the native build, the file rules,
#                         the road tool's output, a window under a virtual X
#                         server)
#
# SDL2 is built for Windows from Debian's own source package of it, the
# version below, once: into build-windows/deps/, and kept in
# ~/.cache/voidway (or $VOIDWAY_CACHE) for the next clean build. zlib is
# Debian's libz-mingw-w64-dev. Nothing is downloaded but Debian's packages.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
test=0
case "${1:-}" in
  "") ;;
  --test) test=1 ;;
  -h | --help)
    sed -n '2,13p' "$0"
    exit 0
    ;;
  *)
    echo "windows.sh: unknown option '$1' (see --help)" >&2
    exit 2
    ;;
esac

# Debian's SDL2 source package, pinned: a different one is a different build.
SDL2_SOURCE=libsdl2
SDL2_DEBIAN_VERSION=2.26.5+dfsg-1
SDL2_VERSION=${SDL2_DEBIAN_VERSION%%+*}

tools/deps.sh install play windows
jobs=$(nproc 2>/dev/null || echo 2)
out=$root/build-windows
host=$out/host
deps=$out/deps
toolchain=$root/packaging/windows/mingw-w64-x86_64.cmake
mkdir -p "$out" "$deps"

# ---- the generators, built for this machine --------------------------------
# The README's build (./play.sh or ./test.sh), when there is one: the same
# build type and the same programs, so they are built once.
if grep -qx 'CMAKE_BUILD_TYPE:STRING=RelWithDebInfo' build/CMakeCache.txt 2>/dev/null; then
  host=$root/build
else
  cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DVOIDWAY_SDL=OFF >/dev/null
fi
cmake --build "$host" -j "$jobs" --target paint_pictures make_icons voidway voidway-roads

# ---- SDL2 for Windows -------------------------------------------------------
# The build is known by the source's version and the compiler's: either
# changing makes a new one.
compiler=$(x86_64-w64-mingw32-gcc-posix -dumpfullversion)
# The DLL names its sources by paths inside the source package, never the
# builder's own folder: the same bytes on every machine. (The flags' mark in
# the name keeps a DLL built without them out of use.)
sdl_flags_mark=prefix-map
sdl_id=sdl2-$SDL2_DEBIAN_VERSION-mingw-w64-gcc-$compiler-$sdl_flags_mark
sdl=$deps/$sdl_id
cache=${VOIDWAY_CACHE:-${XDG_CACHE_HOME:-${HOME:-/nonexistent}/.cache}/voidway}

build_sdl2() {
  local work=$deps/sdl2-work
  rm -rf "$work"
  tools/debian_source.sh libsdl2-dev "$SDL2_SOURCE" "$SDL2_DEBIAN_VERSION" "$work" sdl2
  echo "SDL2: building for Windows"
  cmake -S "$work/src/sdl2" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$sdl" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$work/src/sdl2=sdl2 -ffile-prefix-map=$work/build=sdl2-build" \
    >"$work/configure.log"
  cmake --build "$work/build" -j "$jobs" >"$work/build.log"
  cmake --install "$work/build" >/dev/null
  echo "$sdl_id" >"$sdl/voidway-build"
  rm -rf "$work"
}

if [ ! -f "$sdl/voidway-build" ]; then
  rm -rf "$sdl"
  if [ -f "$cache/$sdl_id/voidway-build" ]; then
    echo "SDL2: from the cache, $cache/$sdl_id"
    cp -a "$cache/$sdl_id" "$sdl"
  else
    build_sdl2
    # The cache is a help, not a need: a folder that cannot be written is skipped.
    if mkdir -p "$cache" 2>/dev/null && cp -a "$sdl" "$cache/$sdl_id.partial" 2>/dev/null; then
      rm -rf "${cache:?}/$sdl_id"
      mv "$cache/$sdl_id.partial" "$cache/$sdl_id"
    else
      rm -rf "$cache/$sdl_id.partial" 2>/dev/null || true
    fi
  fi
fi

# ---- the game ----------------------------------------------------------------
cmake -S . -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVOIDWAY_WERROR=ON -DVOIDWAY_HOST_TOOLS="$host" -DSDL2_DIR="$sdl/lib/cmake/SDL2" \
  -DVOIDWAY_SDL_LICENSE="$sdl/share/licenses/SDL2/LICENSE.txt" >/dev/null
cmake --build "$out" -j "$jobs"
zip=$(ls "$out"/voidway-*-windows-x64.zip)
echo "windows.sh: $zip ($(stat -c %s "$zip") bytes)"

[ $test -eq 1 ] && exec tests/windows/run.sh
exit 0
