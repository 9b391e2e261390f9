#!/usr/bin/env bash
# Replays of the window build on a private virtual X server: a session
# played with keys sent by xdotool keeps a replay of its tour without being
# asked, --verify gives the tour's score, and --watch shows it at x1 and at x8
# (Right three times) with the same trace as the headless replay, leaving the
# player's hall of fame as it was. Screenshots are left in the output folder.
#
# usage: replay_window.sh VOIDWAY [OUTPUT_DIR]      exit 77: skipped (no Xvfb)
set -u
exe=$(realpath "$1")
out=$(realpath -m "${2:-$(mktemp -d)}")
mkdir -p "$out"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool not found"; exit 77; }
done

fail() { echo "FAIL: $*"; exit 1; }
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; }
trap cleanup EXIT

for d in $(seq 131 190); do
  [ -e "/tmp/.X$d-lock" ] || [ -e "/tmp/.X11-unix/X$d" ] || break
done
Xvfb ":$d" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$d"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start"

shot() { command -v import >/dev/null && import -window root "$out/$1.png" 2>/dev/null; }
tap() { xdotool keydown "$1"; sleep 0.12; xdotool keyup "$1"; sleep 0.25; }
# The sanitizer build's leak check would report the desktop libraries'.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work=$(mktemp -d)
cd "$work" || exit 1
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
start_window() { # OUT_NAME ARGS...: the game in the background, its window up
  local name=$1
  shift
  "$exe" "$@" >"$out/$name.out" 2>"$out/$name.err" &
  game=$!
  pids+=($game)
  timeout 10 xdotool search --sync --name '^Voidway$' >/dev/null || fail "$name: no window"
}
wait_end() { # NAME: the game has ended with exit code 0
  for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "$1: still running 10 s after Esc"
  wait "$game" || fail "$1: exit code $?"
}

# A tour on road 1: faster for three seconds, Esc, the name, Esc quits.
start_window play --trace play.trace
sleep 1
tap space # the credits
sleep 0.8
tap space # the title: the menu
sleep 1.2
tap space # road 1
sleep 2
xdotool keydown Up
sleep 3
xdotool keyup Up
sleep 0.3
tap Escape
sleep 1.5
xdotool type --delay 120 Zed
tap Return
sleep 0.8
shot played
tap Escape
wait_end play

replays=$XDG_DATA_HOME/voidway/replays
kept=$(ls "$replays"/*.replay 2>/dev/null)
[ "$(echo "$kept" | wc -w)" -eq 1 ] || fail "the session kept no replay, or more than one: $kept"
score=$(sed -n 's/^tour_end .*score=\([0-9]*\) .*/\1/p' play.trace)
[ -n "$score" ] && [ "$score" -gt 0 ] || fail "no tour with a score in the window's trace"
case "$kept" in *-"$score"-Zed.replay) ;; *) fail "the replay is named $kept, not by score $score and name Zed" ;; esac
cp "$kept" "$out/"

verdict=$("$exe" --verify "$kept" --trace verify.trace)
[ $? -eq 0 ] || fail "--verify: $verdict"
[ "$verdict" = "$kept: score $score, road 1, name \"Zed\", as claimed" ] || fail "--verify says: $verdict"
sed '/^tour_end/q' play.trace >play.head
sed '/^tour_end/q' verify.trace >verify.head
cmp -s play.head verify.head || fail "the headless replay's trace differs from the window's"

hall=$XDG_DATA_HOME/voidway/hiscores.zol
cp -p "$hall" hall.before
# x1, to the end; the picture stands there until Esc.
start_window watch1 --watch "$kept" --trace watch1.trace
sleep 2
shot watch_x1
sleep 9
shot watch_end
tap Escape
wait_end watch1
# x8: the watched part (about ten seconds) takes two at most.
start_window watch8 --watch "$kept" --trace watch8.trace
sleep 0.6
tap Right
tap Right
tap Right
shot watch_x8
sleep 2.5
tap Escape
wait_end watch8
for t in watch1 watch8; do
  grep -v '^exit ' "$t.trace" >"$t.cut"
  grep -v '^exit ' verify.trace | cmp -s - "$t.cut" || fail "--watch ($t) gives another trace than the headless replay"
done
cmp -s "$hall" hall.before || fail "watching changed the hall of fame"
[ "$(stat -c %Y "$hall")" = "$(stat -c %Y hall.before)" ] || fail "watching wrote the hall of fame"
[ "$(ls "$replays" | wc -l)" -eq 1 ] || fail "watching kept a replay of its own"
echo "window session kept $kept (score $score); verified; watched at x1 and x8 with the same trace"
