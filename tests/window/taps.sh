#!/usr/bin/env bash
# Taps of Space during a run under a virtual X server: a tap of 10, 20 or
# 30 ms, at eight timings across the game's 55 ms poll, jumps every time;
# with --exact-keys the original's sampling returns and short taps are lost.
# The --record file replays headless to the same trace.
#
# usage: taps.sh VOIDWAY [OUTPUT_DIR]      exit 77: skipped (no Xvfb)
exe=$(realpath "$1")
out=$(realpath -m "${2:-$(mktemp -d)}")
source "$(dirname "$(realpath "$0")")/xvfb_lib.sh"

# Eight taps of each length given, each after the last jump has landed (a
# jump lasts 0.44 s).
taps() {
  for ms in "$@"; do
    for k in 0 1 2 3 4 5 6 7; do
      # One xdotool for both, so that its start does not lengthen the tap.
      xdotool keydown space sleep "0.0$((ms / 10))" keyup space
      sleep "0.$((600 + 7 * k))"
    done
  done
}

# session NAME "TAP LENGTHS" OPTIONS...
session() {
  local name=$1 lengths=$2
  shift 2
  start_game "$name" --mute --no-settings --record "$name.keys" --trace "$name.trace" "$@"
  to_run
  taps $lengths
  press Escape # the run is abandoned; the hall of fame asks for a name
  sleep 1.5
  press Return
  sleep 1
  press Escape
  wait_game "$name"
  cp "$name.keys" "$name.trace" "$out/"
}

session held "10 20 30"
held=$(jump_starts held.trace | wc -l)
session exact "10" --exact-keys
exact=$(jump_starts exact.trace | wc -l)
echo "jumps: $held of 24 taps of 10, 20 and 30 ms; with --exact-keys $exact of 8 taps of 10 ms"
[ "$held" -eq 24 ] || fail "$held of 24 taps jumped"
# Sampled once a frame, a 10 ms tap is seen about a third of the time.
[ "$exact" -le 6 ] || fail "with --exact-keys $exact of 8 taps jumped: the taps were held"

"$exe" --headless --keys held.keys --trace replay.trace || fail "the headless replay failed"
diff held.trace replay.trace >"$out/replay.diff" || fail "the replay differs from the session (see replay.diff)"
echo "ok"
