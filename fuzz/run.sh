#!/usr/bin/env bash
# Builds the fuzz targets with clang for libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each from its seed corpus for a fixed
# time. A crash, a leak, a sanitizer report or a broken invariant fails the
# run; the input that found it is left in build-fuzz/findings/.
#
# usage: fuzz/run.sh [SECONDS_PER_TARGET]      (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-20}
jobs=$(nproc 2>/dev/null || echo 2)

tools/deps.sh install fuzz
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVOIDWAY_FUZZ=ON -DVOIDWAY_SDL=OFF -DBUILD_TESTING=OFF -DVOIDWAY_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_hall fuzz_keys fuzz_options

mkdir -p "$root/build-fuzz/findings"
status=0
for target in fuzz_hall fuzz_keys fuzz_options; do
  # New inputs go to a scratch corpus; the seeds in the tree stay as they are.
  work=$root/build-fuzz/corpus/$target
  mkdir -p "$work"
  log=$root/build-fuzz/$target.log
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$root/build-fuzz/fuzz/$target" -max_total_time="$seconds" -close_fd_mask=3 -max_len=4096 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$root/build-fuzz/findings/$target-" \
    "$work" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: ${runs:-?} runs in ${seconds} s, no finding"
  else
    echo "$target: FINDING (see $log and build-fuzz/findings/)"
    tail -40 "$log"
    status=1
  fi
done
exit $status
