#!/usr/bin/env bash
# Builds Voidway (installing the Debian packages playing needs when it can)
# and starts the game. Options are passed on: ./play.sh --fullscreen
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh install play
# A player's build has no tests; a tree that test.sh configured keeps them.
testing=()
[ -f build/CMakeCache.txt ] || testing=(-DBUILD_TESTING=OFF)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${testing[@]}" >/dev/null
# The game, voidway-roads and every file `cmake --install build` puts in place.
cmake --build build -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}" --target installed_files
exec ./build/voidway "$@"
