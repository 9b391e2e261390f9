#!/usr/bin/env bash
# Replays of the window build on a private virtual X server: a session
# played with keys sent by xdotool keeps a replay of its tour without being
# asked, --verify gives the tour's score, and --watch shows it at x1 and at x8
# (Right three times) with the same trace as the headless replay, leaving the
# player's hall of fame as it was. Screenshots are left in the output folder.
#
# usage: replays.sh VOIDWAY [OUTPUT_DIR]      exit 77: skipped (no Xvfb)
exe=$(realpath "$1")
out=$(realpath -m "${2:-$(mktemp -d)}")
here=$(dirname "$(realpath "$0")")
source "$here/xvfb_lib.sh"

# A tour on road 1: faster for three seconds, Esc, the name, Esc quits.
start_game play --trace play.trace
sleep 0.5
press space # the credits
sleep 0.8
press space # the title: the menu
sleep 1.2
press space # road 1
sleep 2
xdotool keydown Up
sleep 3
xdotool keyup Up
sleep 0.3
press Escape
sleep 1.5
xdotool type --delay 120 Zed
press Return
sleep 0.8
shot played
press Escape
wait_game play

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
# The replay holds the tour alone: its trace is the window's from the tour's
# start on.
lines=$(wc -l <verify.head)
[ "$lines" -gt 10 ] && [ "$lines" -lt "$(wc -l <play.head)" ] || fail "the replay's trace is not the tour's alone"
tail -n "$lines" play.head | cmp -s - verify.head || fail "the headless replay's trace differs from the window's"

hall=$XDG_DATA_HOME/voidway/hiscores.zol
cp -p "$hall" hall.before
# x1, to the end; the picture stands there until Esc.
start_game watch1 --watch "$kept" --trace watch1.trace
sleep 2
shot watch_x1
sleep 9
shot watch_end
press Escape
wait_game watch1
# x8: the watched part (about ten seconds) takes two at most.
start_game watch8 --watch "$kept" --trace watch8.trace
sleep 0.6
press Right
press Right
press Right
shot watch_x8
# '[' goes back: the tour again from its start, unseen, then on at x8; the
# trace is of the run that stands, the same as the headless replay's.
press bracketleft
sleep 3.5
press Escape
wait_game watch8
for t in watch1 watch8; do
  grep -v '^exit ' "$t.trace" >"$t.cut"
  grep -v '^exit ' verify.trace | cmp -s - "$t.cut" || fail "--watch ($t) gives another trace than the headless replay"
done
cmp -s "$hall" hall.before || fail "watching changed the hall of fame"
[ "$(stat -c %Y "$hall")" = "$(stat -c %Y hall.before)" ] || fail "watching wrote the hall of fame"
[ "$(ls "$replays" | wc -l)" -eq 1 ] || fail "watching kept a replay of its own"
echo "window session kept $kept (score $score); verified; watched at x1 and x8 with the same trace"
