#!/usr/bin/env bash
# --verify of replays made to hold a core: headers whose end lies far beyond
# their events, and files whose every line is a quiet stretch as long as a
# replay may mark. Each is refused at once or played in a time that grows
# with its size; prints each one's bytes, verdict and wall time, and the
# longest time per kilobyte. Not part of the test suite: figures depend on
# the machine.
#
# usage: bench/verify_hostile.sh [VOIDWAY]
set -eu
exe=$(realpath "${1:-build/voidway}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
head='voidway replay 1\ngame 0.1\nroads built-in\nwatch 0\n'
printf "${head}end 40000000\n" >end-40M.replay
printf "${head}end 4294967294\n" >end-max.replay
printf "${head}end 4294967294\n400 key 39\n410 key b9\n600 key 39\n610 key b9\n40000000 claim tour_end\n" >menu-then-far.replay
printf "${head}end 131072\n" >end-one-stretch.replay
# Into the menu, which gives no event, then quiet marks as far apart as
# allowed: the longest play a file of this size may ask for.
for lines in 10 100; do
  {
    printf "${head}end $((lines * 131072))\n100 key 39\n110 key b9\n400 key 39\n410 key b9\n"
    for i in $(seq "$lines"); do echo "$((i * 131072)) quiet"; done
  } >"quiet-$lines.replay"
done
worst=0
for f in *.replay; do
  bytes=$(wc -c <"$f")
  start=$(date +%s%N)
  code=0
  "$exe" --verify "$f" >out.txt 2>err.txt || code=$?
  end=$(date +%s%N)
  us=$(((end - start) / 1000))
  per_kb=$((us * 1024 / bytes))
  [ "$per_kb" -gt "$worst" ] && worst=$per_kb
  printf '%-24s %6d bytes  exit %d  %8.3f s  %s\n' "$f" "$bytes" "$code" "$(echo "$us / 1000000" | bc -l)" \
    "$(cat err.txt out.txt | head -c 90 | tr '\n' ' ' | cut -c1-90)"
done
echo "longest: $(echo "$worst / 1000" | bc -l | cut -c1-6) ms per KB"
