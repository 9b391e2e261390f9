#!/usr/bin/env bash
# Builds the fuzz targets with clang for libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and fuzzes each for FUZZ_SECONDS (default 15),
# as many side by side as there are cores, starting from its seeds in
# fuzz/corpus/fuzz_NAME; new finds go to build-fuzz/corpus/fuzz_NAME, the
# seeds in the tree stay as they are. A
# crash, a leak, a sanitizer report or a broken invariant fails the run and
# leaves the input that found it in build-fuzz/findings/.
#   fuzz/run.sh [TARGET...]      e.g. fuzz/run.sh road_pack hall
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${FUZZ_SECONDS:-15}
jobs=$(nproc 2>/dev/null || echo 2)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/fuzz_*.cpp; do t=$(basename "$f" .cpp); targets+=("${t#fuzz_}"); done
fi

tools/deps.sh install fuzz
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVOIDWAY_FUZZ=ON -DVOIDWAY_SDL=OFF -DBUILD_TESTING=OFF -DVOIDWAY_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target "${targets[@]/#/fuzz_}"

mkdir -p "$root/build-fuzz/findings"
# fuzz_one NAME: fuzzes one target; its result is the exit code, its figures
# are in its log.
fuzz_one() {
  local t=$1 target=fuzz_$1 work log max_len
  work=$root/build-fuzz/corpus/$target
  mkdir -p "$work"
  log=$root/build-fuzz/$target.log
  # Road packs are long texts; the other inputs are short, a snapshot's
  # changes shortest (three bytes each: an offset and a value).
  max_len=4096
  [ "$t" = road_pack ] && max_len=70000
  [ "$t" = snapshot ] && max_len=96
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$root/build-fuzz/fuzz/$target" -max_total_time="$seconds" -close_fd_mask=3 -max_len="$max_len" -timeout=10 \
    -rss_limit_mb=512 -print_final_stats=1 -artifact_prefix="$root/build-fuzz/findings/$target-" \
    "$work" "$root/fuzz/corpus/$target" >"$log" 2>&1
}
# One target a core at a time, each for its full time; told in their order.
declare -A pid
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_one "$t" &
  pid[$t]=$!
done
status=0
for t in "${targets[@]}"; do
  target=fuzz_$t
  log=$root/build-fuzz/$target.log
  if wait "${pid[$t]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: ${runs:-?} runs in $seconds s, no finding"
  else
    echo "$target: FINDING (see $log and build-fuzz/findings/)"
    tail -40 "$log"
    status=1
  fi
done
exit $status
