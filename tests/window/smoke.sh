#!/usr/bin/env bash
# The window build on a private virtual X server: it opens a 4:3 window,
# takes keys sent with xdotool, toggles fullscreen with F11 and Alt+Enter,
# saves a screenshot on F12, quits on Esc with exit code 0 and leaves its
# settings file, and its --record file replays headless to the same trace. Screenshots are left in the output folder to be looked at.
#
# usage: smoke.sh VOIDWAY [OUTPUT_DIR]      exit 77: skipped (no Xvfb)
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

source "$(dirname "$(realpath "$0")")/xvfb_start.sh"
# A busy machine can refuse one query; the server is up, so ask again.
screen_w= screen_h=
for _ in $(seq 50); do
  read -r screen_w screen_h < <(xdotool getdisplaygeometry 2>/dev/null)
  [ -n "$screen_w" ] && break
  sleep 0.1
done
[ -n "$screen_w" ] || fail "the X server gives no screen size"
# Fullscreen needs a window manager that knows it; without one the toggle is
# only checked to be taken by the window and not passed to the game.
wm=0
if command -v openbox >/dev/null; then
  openbox >"$out/wm.log" 2>&1 &
  pids+=($!)
  wm=1
  sleep 0.5
fi

shot() { command -v import >/dev/null && import -window root "$out/$1.png" 2>/dev/null; }
geometry() { eval "$(xdotool getwindowgeometry --shell "$wid")"; echo "${WIDTH}x${HEIGHT}"; }
# Keys are held briefly, as fingers do: the game polls once per wait unit.
tap() { xdotool keydown "$1"; sleep 0.12; xdotool keyup "$1"; sleep 0.25; }

work=$(mktemp -d)
cd "$work" || exit 1
# The player's folders are the scratch folder's.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
# The desktop libraries behind SDL (D-Bus, the GL loader) keep allocations to
# the end: a sanitizer build's leak check would report theirs, not ours.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$exe" --record keys.txt --trace window.trace --stats >"$out/stdout.txt" 2>"$out/stderr.txt" &
game=$!
pids+=($game)
wid=$(timeout 10 xdotool search --sync --name '^Voidway$' | head -1)
[ -n "$wid" ] || fail "no window"
sleep 1
size=$(geometry)
w=${size%x*}
h=${size#*x}
echo "window ${size} on ${screen_w}x${screen_h}"
[ $((w * 3)) -eq $((h * 4)) ] || fail "window ${size} is not 4:3"
shot credits

tap space # leaves the credits for the title screen, where Esc quits at once
sleep 1
shot after_keys

tap F12
sleep 0.3
picture=$(sed -n 's/^voidway: screenshot //p' "$out/stderr.txt")
[ -n "$picture" ] || fail "F12 wrote no screenshot"
case "$picture" in "$XDG_DATA_HOME"/voidway/voidway-*.png) ;; *) fail "screenshot in $picture" ;; esac
if command -v identify >/dev/null; then
  kind=$(identify -format '%wx%h %[type]' "$picture")
  case "$kind" in "320x200 Palette"*) ;; *) fail "the screenshot is $kind, not a 320x200 indexed picture" ;; esac
fi
cp "$picture" "$out/f12.png"

tap F11
sleep 0.5
full=$(geometry)
shot fullscreen
if [ $wm -eq 1 ]; then
  [ "$full" = "${screen_w}x${screen_h}" ] || fail "F11 gave ${full}, not the screen ${screen_w}x${screen_h}"
fi
xdotool keydown alt keydown Return; sleep 0.25; xdotool keyup Return keyup alt; sleep 0.5
back=$(geometry)
[ "$back" = "$size" ] || fail "Alt+Enter gave ${back}, not the window ${size} back"

tap Escape
for _ in $(seq 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
kill -0 $game 2>/dev/null && fail "still running 10 s after Esc"
wait $game
code=$?
[ $code -eq 0 ] || fail "exit code $code after Esc"
grep -q '^[0-9]* 39$' keys.txt || fail "the space bar never reached the game"
grep -q ' 57' keys.txt && fail "F11 was passed to the game"
grep -q ' 58' keys.txt && fail "F12 was passed to the game"
settings=$XDG_CONFIG_HOME/voidway/settings.conf
[ -f "$settings" ] || fail "no settings file at exit"
grep -qx "window = ${size}" "$settings" || fail "the settings do not keep the window ${size}: $(cat "$settings")"
grep -qx "fullscreen = no" "$settings" || fail "the settings say fullscreen after Alt+Enter left it"
grep -q '^[0-9]* 01$' keys.txt || fail "Esc never reached the game"
cp keys.txt window.trace "$out/"

"$exe" --headless --keys keys.txt --trace headless.trace || fail "the headless replay failed"
cp headless.trace "$out/"
diff window.trace headless.trace >"$out/trace.diff" || fail "the replay differs from the session (see trace.diff)"

# The next start reads the settings: the window comes back at the size they
# say, with the game's icon.
sed -i 's/^window = .*/window = 640x480/' "$settings"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$exe" >"$out/stdout2.txt" 2>"$out/stderr2.txt" &
game=$!
pids+=($game)
wid=$(timeout 10 xdotool search --sync --name '^Voidway$' | head -1)
[ -n "$wid" ] || fail "no window at the second start"
sleep 1
again=$(geometry)
[ "$again" = "640x480" ] || fail "the second start opened ${again}, not the 640x480 of the settings"
if command -v xprop >/dev/null; then
  xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (64 x 64)' || fail "the window has no 64x64 icon"
fi
tap space
sleep 0.5
tap Escape
for _ in $(seq 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
wait $game || fail "the second start ended with code $?"
grep -qx "window = 640x480" "$settings" || fail "the second exit did not keep the window: $(cat "$settings")"

# A damaged settings file (a NUL byte: not text): one warning line, the
# default window, and the file is left for the player to mend. (A value the
# game cannot take costs only its own line.)
printf 'window = 640x480\nvolume = 5\0junk\n' >"$settings"
cp "$settings" damaged.conf
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$exe" >"$out/stdout3.txt" 2>"$out/stderr3.txt" &
game=$!
pids+=($game)
wid=$(timeout 10 xdotool search --sync --name '^Voidway$' | head -1)
[ -n "$wid" ] || fail "no window with a damaged settings file"
sleep 1
[ "$(geometry)" = "$size" ] || fail "a damaged settings file gave $(geometry), not the default ${size}"
tap space
sleep 0.5
tap Escape
for _ in $(seq 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
wait $game || fail "the start with a damaged settings file ended with code $?"
[ "$(grep -c "$settings" "$out/stderr3.txt")" -eq 1 ] || fail "not one warning for the damaged file: $(cat "$out/stderr3.txt")"
cmp -s "$settings" damaged.conf || fail "the damaged settings file was written over"
grep 'stats' "$out/stderr.txt"
echo "ok: screenshots and traces in $out"
