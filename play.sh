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
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target voidway
exec ./build/voidway "$@"
