#!/usr/bin/env bash
# --verify of the full tour (all 26 roads, 177,056 ticks, about 20 minutes of
# play): keeps the tour's replay once, then checks it RUNS times (default 10)
# and prints each run's wall time and the median. Not part of the test suite:
# figures depend on the machine.
#
# usage: bench/verify_replay.sh [VOIDWAY] [RUNS]
set -eu
exe=$(realpath "${1:-build/voidway}")
runs=${2:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$exe" --headless --keys "$root/tests/golden/full-tour.keys" --replays kept >/dev/null
replay=$(ls kept/*.replay)
echo "replay: $(wc -c <"$replay") bytes, $(grep -c ' key ' "$replay") key lines"
times=()
for i in $(seq "$runs"); do
  start=$(date +%s%N)
  "$exe" --verify "$replay" >verdict.txt
  end=$(date +%s%N)
  ms=$(((end - start) / 1000000))
  times+=("$ms")
  echo "run $i: $ms ms: $(cat verdict.txt)"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
echo "--verify of the full tour: median $median ms over $runs runs"
