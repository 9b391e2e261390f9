#!/usr/bin/env bash
# What keeping a replay of every tour costs as a session goes on: one
# headless session of TOURS tours (default 100: the full tour of 26 roads,
# then shorter ones), with and without replays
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

# The full tour of full-tour.keys (26 roads, the finale, the name: 177,144
# ticks), then from the menu the same road started again and again: each
# later tour goes on the first one's row (no name asked for), flies road 1
# with Up held for 1,000 ticks and ends with Esc, START ticks after the one
# before it began.
FIRST_END=177144 SECOND=177544 START=2000
{
  sed -n '/^[0-9]/p' "$root/tests/golden/full-tour.keys" | awk -v end=$FIRST_END '$1 <= end'
  for k in $(seq 2 "$tours"); do
    t=$((SECOND + (k - 2) * START))
    echo "$t 39"
    echo "$((t + 10)) b9"
    echo "$((t + 300)) 48"
    echo "$((t + 1300)) c8"
    echo "$((t + 1400)) 01"
    echo "$((t + 1500)) 81"
  done
} >tours.keys
# the session up to the end of tour k
tour_end() { if [ "$1" -eq 1 ]; then echo $((FIRST_END + 1)); else echo $((SECOND + ($1 - 1) * START - 100)); fi; }
stop=$(tour_end "$tours")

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
  "$exe" --headless --hall "h$n.zol" --keys tours.keys --stop-at "$(tour_end "$n")" --replays upto \
    --replays-budget 100000 >/dev/null 2>&1
  f=$(ls -t upto/*.replay | head -1)
  run_timed verify "$exe" --verify "$f"
  watch=$(sed -n 's/^watch //p' "$f" | head -1)
  run_timed first "$exe" --verify "$f" --stop-at "$watch"
  echo "| $n | $(wc -c <"$f") | $(cat verify) | $(($(peak_of verify.mem) / 1024)) | $(cat first) |"
  grep -q "as claimed" verify.out || echo "  tour $n does not verify: $(cat verify.out verify.err)"
done
