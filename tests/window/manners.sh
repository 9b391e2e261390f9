#!/usr/bin/env bash
# The window's manners under a virtual X server with a window manager: a run
# pauses when another window takes the focus (ten seconds later the ship is
# where it was) and the next key resumes it; Alt with Enter never reaches
# the game; the window's class is the desktop entry's; the window opens where
# it was closed, start after start; F8, F9, F10 and F12 tell what they did
# in a notice over the picture, and so does a result that could not be
# saved. Screenshots of the notices are left in the output folder to be
# looked at.
#
# usage: manners.sh VOIDWAY [OUTPUT_DIR]      exit 77: skipped (no Xvfb)
exe=$(realpath "$1")
out=$(realpath -m "${2:-$(mktemp -d)}")
here=$(dirname "$(realpath "$0")")
source "$here/xvfb_lib.sh"
settings=$XDG_CONFIG_HOME/voidway/settings.conf

# Alt+Enter in the credits: fullscreen and back, and the credits stay; Alt
# alone is a key as any other and ends them.
start_game manners --mute --hall hall.zol --record manners.keys --trace manners.trace
xdotool keydown alt keydown Return sleep 0.2 keyup Return keyup alt
sleep 0.5
xdotool keydown alt keydown Return sleep 0.2 keyup Return keyup alt
sleep 0.5
[ -s manners.keys ] && grep -q '^[0-9]' manners.keys && fail "Alt+Enter reached the game: $(cat manners.keys)"
press alt
grep -q '^[0-9]* 38$' manners.keys || fail "Alt alone did not reach the game"

# The notices.
sleep 0.5
press F9
shot notice_volume
press F8
shot notice_music
press F12
shot notice_screenshot
grep -q '^voidway: Volume 50 of 100$' "$out/manners.stderr" || fail "F9 did not turn the volume down"
grep -q '^voidway: Music off$' "$out/manners.stderr" || fail "F8 did not turn the music off"
grep -q ' 4[23]$\| 44$' manners.keys && fail "F8, F9 or F10 reached the game"

# A run that loses the focus waits.
press space # the title to the menu
sleep 0.6
press space # road 1
sleep 2
xdotool keydown Up sleep 0.4 keyup Up
xmessage -geometry +0+0 "another window" &
pids+=($!)
other=$(timeout 10 xdotool search --sync --name '^xmessage$' | head -1)
xdotool windowactivate --sync "$other" 2>/dev/null
sleep 0.5
shot notice_focus
sleep 10
xdotool windowactivate --sync "$wid" 2>/dev/null
sleep 0.5
press Right # any key but P goes on
sleep 1
press Escape
sleep 1.5
press Return
sleep 1
press Escape
wait_game manners
cp manners.keys manners.trace "$out/"
grep -q '^voidway: Paused - the window lost focus$' "$out/manners.stderr" || fail "the lost focus did not pause"
# The longest gap between frames is the pause; the ship is where it was.
read -r gap z_before z_after < <(awk '$1 == "frame" { for (i = 2; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
    if (n++ && v["tick"] - t > gap) { gap = v["tick"] - t; before = z; after = v["z"] }
    t = v["tick"]; z = v["z"] } END { print gap, before, after }' manners.trace)
echo "the pause: $gap ticks, the ship at z $z_before before and $z_after after"
[ "$gap" -gt 1450 ] || fail "the run did not wait ten seconds: the longest gap is $gap ticks"
[ $((z_after - z_before)) -le 1 ] || fail "the ship moved from $z_before to $z_after while the window had no focus"
grep -qx 'music = off' "$settings" || fail "the music was not kept off"
grep -qx 'volume = 50' "$settings" || fail "the volume was not kept"

# The class is the desktop entry's, and the window opens where it was closed.
class=$(sed -n 's/^StartupWMClass=//p' "$here/../../packaging/org.voidway.Voidway.desktop")
[ -n "$class" ] || fail "the desktop entry has no StartupWMClass"
xdotool windowmove "$wid" 200 150 2>/dev/null
places=()
for n in 1 2 3; do
  start_game "start$n" --mute --hall hall.zol
  xprop -id "$wid" WM_CLASS | grep -q "= \"$class\", \"$class\"$" || fail "WM_CLASS is $(xprop -id "$wid" WM_CLASS)"
  [ "$n" = 1 ] && xdotool windowmove "$wid" 200 150 && sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  places+=("$X,$Y")
  press space
  press Escape
  wait_game "start$n"
done
echo "the window at ${places[*]}; $(grep '^position' "$settings")"
[ "${places[1]}" = "${places[0]}" ] && [ "${places[2]}" = "${places[0]}" ] || fail "the window moved: ${places[*]}"

# A result that cannot be saved (the hall's folder is not there): the tour is
# played and named, a notice over the picture says the result was not saved,
# and the game ends with exit code 3.
start_game unsaved --mute --hall missing/h.zol --trace unsaved.trace
to_run
press Escape
sleep 4
press a
press Return
sleep 1
shot notice_unsaved
press Escape
for _ in $(seq 150); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
wait "$game"
rc=$?
[ "$rc" = 3 ] || fail "a result not saved: exit code $rc, not 3"
grep -q 'hall_saved .*ok=0' unsaved.trace || fail "no failed save in the trace"
grep -q '^voidway: cannot save missing/h.zol: ' "$out/unsaved.stderr" || fail "not told: $(cat "$out/unsaved.stderr")"
echo "a result not saved: exit code 3; $(cat "$out/unsaved.stderr")"
echo "ok"
