#!/usr/bin/env bash
# Makes the README's pictures in docs/shots/ with the headless harness: the
# title screen, a run in the demo with its caption, and the road menu over a
# hall of fame of nine pilots (a table written here, not played).
#   tools/doc_shots.sh VOIDWAY [OUTDIR]      (OUTDIR: docs/shots)
set -euo pipefail
exe=$(realpath "$1")
out=$(realpath "${2:-$(dirname "$0")/../docs/shots}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The hall-of-fame file: max_road, then nine rows of a 25-character name
# padded with spaces, a zero byte, the score (int16) and the road, each byte
# exclusive-or A7h.
bytes=()
le16() { bytes+=($(($1 & 255)) $((($1 >> 8) & 255))); }
row() {
  local name=$1 i
  for ((i = 0; i < 25; i++)); do
    local c=${name:i:1}
    bytes+=($([ -n "$c" ] && printf '%d' "'$c" || echo 32))
  done
  bytes+=(0)
  le16 "$2"
  bytes+=("$3" 0)
}
le16 17
row "Nova" 19447 1
row "Orion the Swift" 12711 17
row "Vega" 9805 14
row "Lyra" 7433 10
row "Castor" 5212 7
row "Pollux" 3890 6
row "Rigel" 2204 3
row "Deneb" 1433 2
row "Altair" 655 1
format=""
for b in "${bytes[@]}"; do format+=$(printf '\\x%02x' $((b ^ 0xa7))); done
printf "$format" >hiscores.zol
[ "$(stat -c %s hiscores.zol)" = 272 ] || { echo "doc_shots: the table is not 272 bytes" >&2; exit 1; }

# Credits skipped at once; the title left alone, then Space for the menu.
printf '100 39\n110 b9\n2400 39\n2410 b9\n' >menu.keys
"$exe" --headless --keys menu.keys --stop-at 3300 --shot 1800:"$out/title.png" --shot 3200:"$out/menu.png"
# D starts the demo; the shot is at its third caption, over the first blocks.
printf '100 39\n110 b9\n400 20\n410 a0\n' >demo.keys
"$exe" --headless --keys demo.keys --stop-at 4900 --shot 4800:"$out/run.png"
echo "doc_shots: title.png, run.png and menu.png in $out"
