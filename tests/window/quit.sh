#!/usr/bin/env bash
# Closing the window in the middle of a tour (the run paused) records the
# tour before the game ends, as Esc would have: the hall file holds its row.
#
# usage: quit.sh VOIDWAY [OUTPUT_DIR]     exit 77: skipped (no Xvfb, xdotool or openbox)
set -u
exe=$(realpath "$1")
out=$(realpath -m "${2:-$(mktemp -d)}")
mkdir -p "$out"
for tool in Xvfb xdotool openbox; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool not found"; exit 77; }
done
fail() { echo "FAIL: $*"; exit 1; }
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; }
trap cleanup EXIT
work=$(mktemp -d)
cd "$work" || exit 1
# The player's folders are the scratch folder's (the tour's replay goes there).
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>display.txt >"$out/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
d=$(tr -dc 0-9 <display.txt)
[ -n "$d" ] || fail "Xvfb did not start"
export DISPLAY=":$d"
# The window manager asks the window to close (Alt+F4), as a player's click on its close button does.
openbox >"$out/wm.log" 2>&1 &
pids+=($!)
sleep 0.5
tap() { xdotool keydown "$1"; sleep 0.12; xdotool keyup "$1"; sleep 0.3; }

ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$exe" --no-settings --mute --hall hall.zol --trace window.trace >"$out/stdout.txt" 2>"$out/stderr.txt" &
game=$!
pids+=($game)
wid=$(timeout 10 xdotool search --sync --name '^Voidway$' | head -1)
[ -n "$wid" ] || fail "no window"
sleep 1
xdotool windowactivate --sync "$wid" 2>/dev/null
tap space # credits
sleep 0.5
tap space # title: the menu
sleep 1
tap space # road 1
sleep 0.5
xdotool keydown Up; sleep 1.5; xdotool keyup Up
tap p
sleep 0.5
import -window root "$out/paused.png" 2>/dev/null
xdotool key --window "$wid" alt+F4
for _ in $(seq 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
kill -0 $game 2>/dev/null && fail "still running 10 s after the window was closed"
wait $game
code=$?
[ $code -eq 0 ] || fail "exit code $code after the window was closed"
grep -q '^run_start' window.trace || fail "no run began"
grep -q 'hall_saved .*ok=1' window.trace || fail "the tour was not saved: $(tail -3 window.trace)"
[ "$(stat -c %s hall.zol 2>/dev/null)" = 272 ] || fail "no hall file"
# The first row's score (bytes 26, 27 of the row at offset 2, scrambled with A7h) is not 0.
read -r lo hi < <(od -An -tu1 -j28 -N2 hall.zol)
score=$(((lo ^ 167) + 256 * (hi ^ 167)))
[ "$score" -gt 0 ] || fail "the tour's row has no score"
# The closed tour is kept as a replay that quits where the window was
# closed, and it gives the same tour headless.
replay=$(ls "$XDG_DATA_HOME"/voidway/replays/*.replay 2>/dev/null | head -1)
[ -n "$replay" ] || fail "the closed tour kept no replay"
grep -q '^[0-9]* quit$' "$replay" || fail "the replay does not hold the quit"
"$exe" --verify "$replay" >verify.txt || fail "the closed tour's replay does not verify: $(cat verify.txt)"
grep -q "score $score, road 1" verify.txt || fail "the replay gives another tour: $(cat verify.txt)"
cp "$replay" "$out/"
echo "ok: the closed window kept a tour of $score"
