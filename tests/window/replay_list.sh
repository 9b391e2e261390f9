#!/usr/bin/env bash
# The window's list of kept replays under a virtual X server, over a folder
# the game filled headless (the full tour, a tour of a road pack in its own
# folder, a copy cut short). With the keyboard: F2 opens it; Verify gives the
# verdict in the window; Watch plays the tour and Esc comes back to the list;
# the damaged file and the pack's tour are refused with their reasons; Export
# copies into ~/Downloads without replacing a file there; Delete asks once.
# The options screen opens it too. After the list the game goes on recording: a new tour is kept and verifies.
# With the pad alone (replay_list.script): X, A watches, B back, A verifies.
#
# usage: replay_list.sh VOIDWAY [OUTPUT_DIR]      exit 77: skipped (no Xvfb)
exe=$(realpath "$1")
out=$(realpath -m "${2:-$(mktemp -d)}")
here=$(dirname "$(realpath "$0")")
data=$(realpath "$here/..")
source "$here/xvfb_lib.sh"

replays=$XDG_DATA_HOME/voidway/replays
mkdir -p "$replays"
"$exe" --headless --keys "$data/golden/full-tour.keys" --hall a.zol --replays "$replays" 2>/dev/null ||
  fail "the full tour did not run"
"$exe" --headless --roads "$data/../examples/first-flight.pack" --keys "$data/golden/first-flight-tour.keys" \
  --hall b.zol --replays "$replays" 2>/dev/null || fail "the pack's tour did not run"
full=$(ls "$replays"/*.replay)
# The list is newest first. The two tours were kept a second or more apart
# in a slow (sanitizer) build and in the same second in a quick one: the
# pack's is dated back a year to hold the rows in one order.
pack_tour=$(ls "$replays"/first-flight/*.replay)
pack_name=$(basename "$pack_tour")
mv "$pack_tour" "$replays/first-flight/20260101-090000-${pack_name:16}"
head -c 30000 "$full" >"$replays/20200101-080000-700-Cut.replay"
export HOME=$work
mkdir -p "$HOME/Downloads"
echo mine >"$HOME/Downloads/$(basename "$full")"

# Rows: the full tour, the pack's tour, the cut copy.
start_game keys --mute --hall hall.zol
press space
sleep 0.6
press space
sleep 1
press F2
sleep 0.3
shot list
press Right
press Return
sleep 1
shot list_verified
grep -q "Verified: score 19447, road 1, name \"Ace\", as claimed" "$out/keys.stderr" ||
  fail "no verdict: $(cat "$out/keys.stderr")"
press Left
press Return
sleep 2.5
shot list_watching
grep -q "voidway: watching $full" "$out/keys.stderr" || fail "the tour was not watched"
press Escape
sleep 1
shot list_back
grep -q "voidway: back from watching" "$out/keys.stderr" || fail "Esc did not go back to the list"
# The pack's tour and the cut copy: refused, with their reasons.
press Down
press Right
press Return
sleep 0.5
grep -q "first-flight/.*: flown on the road pack \"First Flight\" .*give that pack with --roads" "$out/keys.stderr" ||
  fail "the pack's tour was not refused by its pack: $(cat "$out/keys.stderr")"
press Down
press Return
sleep 0.3
shot list_damaged
grep -q "Cut.replay: line [0-9]*: " "$out/keys.stderr" || fail "the cut copy was not refused by its fault"
# Export the full tour: beside the player's own file, not over it.
press Up
press Up
press Right
press Return
sleep 0.3
shot list_exported
copy="$HOME/Downloads/$(basename "$full" .replay)-2.replay"
[ -f "$copy" ] && cmp -s "$copy" "$full" || fail "the export is not at $copy: $(ls "$HOME/Downloads")"
[ "$(cat "$HOME/Downloads/$(basename "$full")")" = mine ] || fail "the export replaced the player's file"
# Delete the cut copy: asked, kept on Esc, deleted on Enter.
press Down
press Down
press Right
press Return
shot list_confirm
press Escape
[ -f "$replays/20200101-080000-700-Cut.replay" ] || fail "Esc of the question deleted the file"
press Return
press Return
sleep 0.3
shot list_deleted
[ -f "$replays/20200101-080000-700-Cut.replay" ] && fail "the cut copy was not deleted"
press Escape
sleep 0.3
# The options screen's row above Close opens the list too.
press F1
press Up
press Up
press Return
sleep 0.3
shot list_from_options
press Escape
sleep 0.3
# The game again, recording: road 1 up to Esc, the name, kept and verified.
press space
sleep 0.6
press space
sleep 0.6
press space
sleep 2.5
press Escape
sleep 1.5
xdotool type --delay 120 Kay
press Return
sleep 0.8
press Escape
wait_game keys
kept=$(ls "$replays"/*-Kay.replay 2>/dev/null)
[ -n "$kept" ] || fail "no tour kept after the list: $(ls "$replays")"
"$exe" --verify "$kept" >verify.txt || fail "the tour after the list does not verify: $(cat verify.txt)"

# The pad alone.
start_game pad --mute --hall hall.zol --pad-script "$here/replay_list.script"
at 7
shot pad_watching
at 11
shot pad_list
at 13
shot pad_verified
wait_game pad
newest=$(ls "$replays"/*.replay | sort | tail -1)
grep -q "voidway: watching $newest" "$out/pad.stderr" || fail "the pad did not watch: $(cat "$out/pad.stderr")"
grep -q "voidway: back from watching" "$out/pad.stderr" || fail "B did not go back"
grep -q "Verified: score" "$out/pad.stderr" || fail "the pad did not verify: $(cat "$out/pad.stderr")"
echo "ok: the list by keyboard and by pad"
