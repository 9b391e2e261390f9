#!/usr/bin/env bash
# Fuzzes every target in fuzz/ with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, each for FUZZ_SECONDS (default 60), starting
# from its corpus in fuzz/corpus/fuzz_NAME; new finds go to
# build-fuzz/corpus/fuzz_NAME.
#   fuzz/run.sh [TARGET...]      e.g. fuzz/run.sh road_pack
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
cxx=${FUZZ_CXX:-clang++-14}
out=build-fuzz
mkdir -p "$out"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/fuzz_*.cpp; do t=$(basename "$f" .cpp); targets+=("${t#fuzz_}"); done
fi
# The sources a target needs besides its own file.
sources_of() {
  case "$1" in
    road_pack) echo src/data/road_pack.cpp src/data/road_store.cpp ;;
    *) echo "fuzz/run.sh: no sources listed for $1" >&2; exit 2 ;;
  esac
}
for t in "${targets[@]}"; do
  # shellcheck disable=SC2046
  "$cxx" -std=c++20 -O1 -g -Isrc -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    "fuzz/fuzz_$t.cpp" $(sources_of "$t") -o "$out/fuzz_$t"
  mkdir -p "$out/corpus/fuzz_$t"
  "$out/fuzz_$t" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=512 -max_len=70000 \
    "$out/corpus/fuzz_$t" "fuzz/corpus/fuzz_$t"
done
