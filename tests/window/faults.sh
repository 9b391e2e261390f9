#!/usr/bin/env bash
# The window build where the window's world fails: no display at all (it
# refuses to run unseen unless a video driver was chosen), no sound device
# (it says it plays silently), and an X server that goes away while it runs
# (it quits in order: the trace ends with the quit, the exit code is 0).
#
# usage: faults.sh VOIDWAY      exit 77: skipped (no Xvfb)
set -u
exe=$(realpath "$1")
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
cd "$work" || exit 1
# The player's own settings and data folders are not the test's business.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# No display: one line and exit code 1, at once.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$exe" >out.txt 2>err.txt
rc=$?
[ "$rc" = 1 ] || fail "no display: exit code $rc, not 1: $(cat err.txt)"
grep -q '^voidway: cannot open a window: .*--headless' err.txt || fail "no display: $(cat err.txt)"
[ "$(grep -c "^voidway:" err.txt)" = 1 ] || fail "no display: more than one line of ours: $(cat err.txt)"
echo "no display: $(cat err.txt)"

# A driver the user chose is taken as chosen: the game runs until told to end.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$exe" --trace dummy.trace \
  >out.txt 2>err.txt &
game=$!
sleep 1
kill -TERM "$game"
wait "$game"
rc=$?
[ "$rc" = 0 ] || fail "dummy driver: exit code $rc: $(cat err.txt)"
grep -q 'reason="quit"' dummy.trace || fail "dummy driver: no orderly quit"

# A recording that cannot be written: one line, exit code 2, at once.
mkdir -p plain && : >plain/file
for target in /dev/full missing/keys.txt plain/file/keys.txt; do
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 \
    "$exe" --record "$target" >out.txt 2>err.txt
  rc=$?
  [ "$rc" = 2 ] || fail "--record $target: exit code $rc, not 2: $(cat err.txt)"
  [ "$(grep -c "^voidway: --record $target: cannot" err.txt)" = 1 ] || fail "--record $target: $(cat err.txt)"
done

command -v Xvfb >/dev/null || { echo "skipped: Xvfb not found"; exit 77; }
# Xvfb picks a free display itself and names it once it takes connections.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>display.txt >xvfb.log 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
d=$(tr -dc 0-9 <display.txt)
[ -n "$d" ] || fail "Xvfb did not start: $(cat xvfb.log)"
export DISPLAY=":$d"

# No sound device: said in one line, and the game goes on.
SDL_AUDIODRIVER=none-such "$exe" --trace lost.trace >out.txt 2>err.txt &
game=$!
sleep 2
kill -0 "$game" 2>/dev/null || fail "the window build did not start: $(cat err.txt)"
grep -q 'the game plays silently' err.txt || fail "no line about the silent game: $(cat err.txt)"

# The sound library's own reports of a failed probe are not shown: without a
# sound card the game's notice is the only line; with one, there is none.
SDL_AUDIODRIVER=alsa "$exe" >out.txt 2>alsa.txt &
alsa=$!
sleep 1
kill -TERM "$alsa"
wait "$alsa"
grep -q '^ALSA lib' alsa.txt && fail "the sound library spoke: $(cat alsa.txt)"
[ "$(wc -l <alsa.txt)" -le 1 ] || fail "more than the one notice: $(cat alsa.txt)"
echo "ALSA probe: $(cat alsa.txt)"

# The X server goes away: the game quits through its orderly path.
kill -KILL "$xvfb"
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && { kill -KILL "$game"; fail "still running after the X server went away"; }
wait "$game"
rc=$?
[ "$rc" = 0 ] || fail "X server lost: exit code $rc: $(cat err.txt)"
tail -1 lost.trace | grep -q '^exit .*reason="quit"' || fail "X server lost: the trace ends $(tail -1 lost.trace)"
echo "ok"
