#!/usr/bin/env bash
# Builds Voidway (installing the Debian packages it needs when it can) and
# starts the game. Options are passed on: ./play.sh --fullscreen
set -euo pipefail
cd "$(dirname "$0")"
need=()
for pkg in cmake ninja-build g++ libsdl2-dev zlib1g-dev libgtest-dev libbenchmark-dev; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update && apt-get install -y "${need[@]}"
  elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update && sudo apt-get install -y "${need[@]}"
  else
    echo "play.sh: please install: ${need[*]}" >&2
    exit 1
  fi
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target voidway
exec ./build/voidway "$@"
