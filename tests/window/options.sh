#!/usr/bin/env bash
# The options screen under a virtual X server. With the pad alone (the
# script options.script): Y opens it over the menu, the D-pad chooses the
# palette for deuteranopia and B as the jump button, Y closes it; a run pauses
# when the pad is pulled out and when the options open. With the keyboard:
# F1 opens it, the key list refuses S for the pause by its owner's name and
# takes F. Every choice is in settings.conf; the game's trace is the same as
# without any (its frames do not change with the palette). The ghost, kept
# on, draws its marker over a run of road 1, and only it.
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

# The ghost, kept on: with the full tour's replay among the kept ones, a run
# of road 1 has its marker where that run was. Paused (F, as chosen), F7
# turns it off: the picture then differs from the one before only in a box
# of the marker's size (26x9 and a rim of one, at the window's scale), where
# the light cyan outline was.
mkdir tour && (cd tour && "$exe" --headless --keys "$here/../golden/full-tour.keys" --hall h.zol --replays . \
  >/dev/null 2>&1) || fail "the full tour kept no replay"
cp tour/*.replay "$XDG_DATA_HOME/voidway/replays/"
start_game ghost --mute --hall hall.zol --trace ghost.trace
press space
sleep 0.6
press space
sleep 0.6
press space
# A slow (sanitizer) build on a busy machine takes its time to reach the
# run: F pauses it only once its frames have begun, and the picture stands
# still once it has.
for _ in $(seq 100); do grep -q '^frame ' ghost.trace 2>/dev/null && break; sleep 0.2; done
grep -q '^frame ' ghost.trace || fail "the run of road 1 did not begin"
sleep 0.5
press f
paused=0
for _ in $(seq 20); do
  shot ghost_on
  sleep 0.4
  shot ghost_still
  [ "$(compare -metric AE "$out/ghost_on.png" "$out/ghost_still.png" null: 2>&1)" = 0 ] && paused=1 && break
done
[ $paused = 1 ] || fail "F did not pause the run"
press F7
sleep 3.5 # the notice that the ghost is off has gone
shot ghost_off
scale=$(xdotool getwindowgeometry "$wid" | awk '/Geometry/ { split($2, s, "x"); print int(s[1] / 320) }')
kill "$game"
wait "$game" 2>/dev/null
box=$(convert "$out/ghost_on.png" "$out/ghost_off.png" -compose difference -composite -threshold 0 -format "%@" info:)
read -r bw bh <<<"$(echo "$box" | sed 's/^\([0-9]*\)x\([0-9]*\)+.*/\1 \2/')"
[ -n "$bw" ] && [ "$bw" -gt 0 ] || fail "turning the ghost off changed nothing on the picture"
[ "$bw" -le $((28 * scale)) ] && [ "$bh" -le $((14 * scale)) ] || fail "the ghost off changed more than a marker: $box"
cyan() { convert "$1" -crop "$box" -fill black +opaque "#55FFFF" -fill white -opaque "#55FFFF" -format "%[fx:round(mean*w*h)]" info:; }
[ "$(cyan "$out/ghost_on.png")" -gt "$(cyan "$out/ghost_off.png")" ] || fail "no light cyan outline where the picture changed ($box)"
echo "ok: the options by pad and keyboard, $gaps pauses; the ghost's marker in $box"
