#!/usr/bin/env bash
# What keeping a replay of every tour costs as a session goes on: one
# headless session of TOURS tours (default 100 tours of all 26 roads), with
# and without replays
# kept (wall time, peak memory), then for tours 1, 5, 20 and 100 the size
# of the tour's replay, the time --verify takes and its peak memory, and
# the time until the watch tick (where --watch shows its first picture)
# is reached. Not part of the test suite: figures depend on the machine.
#
# usage: bench/replay_growth.sh [VOIDWAY] [TOURS]
set -eu
exe=$(realpath "${1:-build/voidway}")
tours=${2:-100}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The full tour of full-tour.keys (26 roads, the finale, the name), then the
# same tour again and again from the menu: Space, and the first tour's keys
# from its first run on, moved to the later tour's run (no name asked for:
# the row is the tour's own). A later tour starts PERIOD ticks after the one
# before it.
FIRST_RUN_KEYS=683 NAME_KEYS=177000 SECOND_SPACE=177456 SHIFT=176970 PERIOD=176721
{
  sed -n '/^[0-9]/p' "$root/tests/golden/full-tour.keys" | awk '$1 < 177400'
  for k in $(seq 2 "$tours"); do
    at=$(((k - 2) * PERIOD))
    echo "$((SECOND_SPACE + at)) 39"
    echo "$((SECOND_SPACE + at + 10)) b9"
    sed -n '/^[0-9]/p' "$root/tests/golden/full-tour.keys" |
      awk -v from=$FIRST_RUN_KEYS -v to=$NAME_KEYS -v by=$((SHIFT + at)) \
        '$1 >= from && $1 < to { printf "%d", $1 + by; for (i = 2; i <= NF; ++i) printf " %s", $i; print "" }'
  done
} >tours.keys
# tour k ends at 177056 (k = 1), else 353777 + (k - 2) * PERIOD
tour_end() { if [ "$1" -eq 1 ]; then echo 177056; else echo $((353777 + ($1 - 2) * PERIOD)); fi; }
stop=$(($(tour_end "$tours") + 100))

ms_now() { date +%s%N; }
peak_of() { sed -n 's/.*Maximum resident set size (kbytes): //p' "$1"; }
run_timed() { # OUT_TIME_FILE command...
  local out=$1
  shift
  local start end
  start=$(ms_now)
  /usr/bin/time -v -o "$out.mem" "$@" >"$out.out" 2>"$out.err" || true
  end=$(ms_now)
  echo $(((end - start) / 1000000)) >"$out"
}

run_timed without "$exe" --headless --hall h1.zol --keys tours.keys --stop-at "$stop" --no-replays
run_timed with "$exe" --headless --hall h2.zol --keys tours.keys --stop-at "$stop" --replays kept --replays-budget 100000
echo "$tours tours headless: $(cat with) ms with replays against $(cat without) ms without;" \
  "peak $(($(peak_of with.mem) / 1024)) MB against $(($(peak_of without.mem) / 1024)) MB"

echo "| tour | replay bytes | --verify ms | --verify peak MB | to the watch tick ms |"
echo "|---:|---:|---:|---:|---:|"
for n in 1 5 20 100; do
  [ "$n" -le "$tours" ] || continue
  # the session up to tour n's end: its newest replay is tour n's
  rm -rf upto && mkdir upto
  "$exe" --headless --hall "h$n.zol" --keys tours.keys --stop-at $(($(tour_end "$n") + 100)) --replays upto \
    --replays-budget 100000 >/dev/null 2>&1
  f=$(ls -t upto/*.replay | head -1)
  run_timed verify "$exe" --verify "$f"
  watch=$(sed -n 's/^watch //p' "$f" | head -1)
  run_timed first "$exe" --verify "$f" --stop-at "$watch"
  echo "| $n | $(wc -c <"$f") | $(cat verify) | $(($(peak_of verify.mem) / 1024)) | $(cat first) |"
  grep -q "as claimed" verify.out || echo "  tour $n does not verify: $(cat verify.out verify.err)"
done
