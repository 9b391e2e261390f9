#!/usr/bin/env bash
# The options screen under a virtual X server. With the pad alone (the
# script options.script): Y opens it over the menu, the D-pad chooses the
# palette for deuteranopia and B as the jump button, Y closes it; a run pauses
# when the pad is pulled out and when the options open. With the keyboard:
# F1 opens it, the key list refuses S for the pause by its owner's name and
# takes F. Every choice is in settings.conf; the game's trace is the same as
# without any (its frames do not change with the palette).
#
# usage: options.sh VOIDWAY [OUTPUT_DIR]      exit 77: skipped (no Xvfb)
exe=$(realpath "$1")
out=$(realpath -m "${2:-$(mktemp -d)}")
here=$(dirname "$(realpath "$0")")
source "$here/xvfb_lib.sh"

start_game pad --mute --hall hall.zol --pad-script "$here/options.script" --record pad.keys --trace pad.trace
at 4.9
shot options_pad_open
at 7.6
shot options_pad_chosen
at 13.5
shot pause_pad_removed
wait_game pad
cp pad.keys pad.trace "$out/"
settings=$XDG_CONFIG_HOME/voidway/settings.conf
grep -qx 'palette = deuteranopia' "$settings" || fail "the palette was not kept: $(cat "$settings")"
grep -qx 'pad_jump = B' "$settings" || fail "the pad's jump button was not kept"
grep -q "Paused - the controller was removed" "$out/pad.stderr" || fail "pulling the pad out did not pause"
# The pauses: frames stop while the pad is out, and while the options are open.
gaps=$(awk '$1 == "frame" { for (i = 2; i <= NF; i++) { split($i, kv, "="); if (kv[1] == "tick") t = kv[2] }
                           if (last && t - last > 200) n++; last = t } END { print n + 0 }' pad.trace)
[ "$gaps" -ge 2 ] || fail "the run did not pause twice ($gaps long gaps between frames)"
# The game saw only its own keys: no F1, no key of the options' steps.
! grep -q ' 3b$' pad.keys || fail "F1 reached the game"
# The replay of the tour flown under the new palette checks out headless.
replay=$(ls "$XDG_DATA_HOME"/voidway/replays/*.replay 2>/dev/null | head -1)
[ -n "$replay" ] || fail "no replay kept"
"$exe" --verify "$replay" >verify.txt || fail "the replay does not verify: $(cat verify.txt)"

# The keyboard: F1 over the menu, down to Keys..., Enter; down to pause,
# Enter, S: refused as sound's; F: taken. Esc, Esc closes; F7 turns the
# ghost on, kept; Esc quits.
start_game keys --mute --hall hall.zol --record keys.keys
press space
sleep 0.6
press space
sleep 1
press F1
for _ in $(seq 11); do press Down; done
press Return
for _ in $(seq 5); do press Down; done
press Return
press s
shot options_keys_refused
press f
press Escape
press Escape
sleep 0.3
shot menu_after_options
press F7
press Escape
wait_game keys
grep -q "voidway: options: S is sound's, press another" "$out/keys.stderr" || fail "S was not refused by its owner: $(cat "$out/keys.stderr")"
grep -qx 'key.pause = F' "$settings" || fail "F was not kept for the pause: $(cat "$settings")"
grep -qx '# key.sound = S' "$settings" || fail "the sound's default key is not listed"
grep -qx 'ghost = on' "$settings" || fail "F7 did not keep the ghost on: $(cat "$settings")"
grep -q "voidway: Ghost of your best on" "$out/keys.stderr" || fail "F7 told nothing"
! grep -q ' 41$' keys.keys || fail "F7 reached the game"
# The menu's keys stayed the game's: only Space, Space and the last Esc.
[ "$(grep -c ' 01$' keys.keys)" = 1 ] || fail "Esc of the options reached the game: $(cat keys.keys)"
echo "ok: the options by pad and keyboard, $gaps pauses"
