#!/usr/bin/env bash
# Builds Voidway and runs every test twice: in a normal build and in a build
# with AddressSanitizer and UndefinedBehaviorSanitizer. Installs the Debian
# packages the build and the tests need first, when it can.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh install play test
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DVOIDWAY_WERROR=ON
# The tests that run in real time (labelled `window`: the game in a window on
# a virtual X server, played at a person's pace) mostly wait, so six run at
# once (the longest takes as long as the rest), before the others run one a
# core.
run_tests() {  # BUILD
  ctest --test-dir "$1" --output-on-failure -L window -j 6
  ctest --test-dir "$1" --output-on-failure -LE window -j "$jobs"
}

cmake --build build -j "$jobs"
run_tests build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOIDWAY_SANITIZE=ON -DVOIDWAY_BENCH=OFF -DBUILD_TESTING=ON -DVOIDWAY_WERROR=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_tests build-asan
