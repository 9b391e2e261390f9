#!/usr/bin/env bash
# The pad alone under a virtual X server: a virtual game controller moved by
# pad.script (--pad-script) plays from the credits through a run (speed,
# steering, a jump, a pause) to a name in the hall of fame and quits, with
# no keyboard event at all. The device is remembered for the next start.
#
# usage: pad.sh VOIDWAY [OUTPUT_DIR]      exit 77: skipped (no Xvfb)
exe=$(realpath "$1")
out=$(realpath -m "${2:-$(mktemp -d)}")
here=$(dirname "$(realpath "$0")")
source "$here/xvfb_lib.sh"

start_game pad --mute --hall hall.zol --pad-script "$here/pad.script" --record pad.keys --trace pad.trace
# The road menu with the new name in the hall of fame, and the notices of
# the pad pulled out and plugged in again, to be looked at.
at 19.2
shot pad_hall
at 20.2
shot notice_pad_removed
at 21.2
shot notice_pad_connected
wait_game pad
cp pad.keys pad.trace "$out/"
[ "$(grep -c "Controller connected - Virtual Controller" "$out/pad.stderr")" = 2 ] || fail "the controller was not announced twice"
grep -q "Controller removed" "$out/pad.stderr" || fail "the controller's removal was not told"

# The trace: the run's frames show the speed, the steering and a jump, the
# pause leaves a gap of about three seconds, and the name is saved.
field() { awk -v f="$1" '$1 == "frame" { for (i = 2; i <= NF; i++) { split($i, kv, "="); if (kv[1] == f) print kv[2] } }' pad.trace; }
[ "$(field speed | sort -n | tail -1)" -gt 0 ] || fail "the stick never gave speed"
[ "$(field x | sort -un | wc -l)" -ge 3 ] || fail "the ship was never steered both ways: $(field x | sort -un | tr '\n' ' ')"
[ "$(jump_starts pad.trace | wc -l)" -ge 1 ] || fail "A never jumped"
gap=$(field tick | awk 'NR > 1 && $1 - last > g { g = $1 - last } { last = $1 } END { print g + 0 }')
[ "$gap" -gt 350 ] || fail "no pause: the longest gap between frames is $gap ticks"
grep -q '^run_end .*outcome=3' pad.trace || fail "Back did not give up the run"
grep -q '^hall_saved .*ok=1' pad.trace || fail "no name was saved"
grep -q '^exit .*reason="quit"' pad.trace || fail "Back did not quit"
# The tour, flown with the stick alone, was kept as a replay, and the replay,
# stick readings and all, checks out headless.
replay=$(ls "$XDG_DATA_HOME"/voidway/replays/*.replay 2>/dev/null | head -1)
[ -n "$replay" ] || fail "the pad's tour kept no replay"
grep -q ' stick x ' "$replay" || fail "the replay holds no stick readings"
"$exe" --verify "$replay" >verify.txt || fail "the pad's replay does not verify: $(cat verify.txt)"
cp "$replay" "$out/"
# The keys the game got were all the pad's: J where the title takes it, P,
# Esc, Enter, and the name typed as B, then A.
[ "$(grep -c '^[0-9]* 24$' pad.keys)" = 2 ] || fail "the pad was not chosen as the joystick at the title and again in the menu"
grep -q '^[0-9]* 19$' pad.keys || fail "Start never paused"
grep -q ' 2a 30 b0 aa$' pad.keys || fail "the name did not get its B"
grep -qx 'device = joystick' "$XDG_CONFIG_HOME/voidway/settings.conf" || fail "the joystick was not remembered"

# The device chosen is chosen again: the mouse, with no controller, taken
# at the title screen.
sed -i 's/^device = .*/device = mouse/' "$XDG_CONFIG_HOME/voidway/settings.conf"
start_game again --mute --hall hall.zol --record again.keys
press space
sleep 1
press Escape
wait_game again
grep -q '^[0-9]* 32$' again.keys || fail "the mouse was not chosen again: $(cat again.keys)"
grep -qx 'device = mouse' "$XDG_CONFIG_HOME/voidway/settings.conf" || fail "the mouse was not kept"
echo "ok: $(grep -c '^frame' pad.trace) frames, the pause $gap ticks"
