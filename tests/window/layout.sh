#!/usr/bin/env bash
# Keys by their labels under a virtual X server set to a French (AZERTY)
# layout: the letter keys give the game the letters on them (M where the M
# is, and the comma where the US M is gives the comma), Space keeps its
# place; a key.* line of the settings maps a command to another key, and
# bad lines are one warning each, never a failed start.
#
# usage: layout.sh VOIDWAY [OUTPUT_DIR]      exit 77: skipped (no Xvfb or setxkbmap)
exe=$(realpath "$1")
out=$(realpath -m "${2:-$(mktemp -d)}")
command -v setxkbmap >/dev/null || { echo "skipped: setxkbmap not found"; exit 77; }
source "$(dirname "$(realpath "$0")")/xvfb_lib.sh"
setxkbmap fr || fail "no French layout on the X server"
settings=$XDG_CONFIG_HOME/voidway/settings.conf
mkdir -p "$(dirname "$settings")"
cat >"$settings" <<'CONF'
key.jump = X
key.fly = Y
key.pause = Nowhere
key.quit = X
CONF

start_game layout --mute --hall hall.zol --record layout.keys
# The credits end with the first key; the title takes J, K and M.
for key in a q comma m k; do
  xdotool key "$key"
  sleep 0.3
done
xdotool key x # the jump, which plays from the title
sleep 1.5
xdotool key Escape # quits from the menu
wait_game layout
cp layout.keys "$out/"
got=$(grep -v '^#' layout.keys | awk '{ print $2 }' | grep -v '^[89a-f].$' | tr '\n' ' ')
echo "the game got: $got"
[ "$got" = "1e 10 33 32 25 39 01 " ] || fail "not the keys of the labels: $got"
warnings=$(grep -c '^voidway: .*settings.conf: key\.' "$out/layout.stderr")
[ "$warnings" = 3 ] || fail "$warnings warnings for three bad mappings: $(cat "$out/layout.stderr")"
grep -qx 'key.fly = Y' "$settings" || fail "the settings lost a mapping"
echo "ok"
