# Shared by the window tests: a private virtual X server with a window
# manager, the game started on it with the player's folders in a scratch
# folder, and the small steps the tests are made of. Sourced, not run.
#
# Before sourcing: exe (the game) and out (a folder for what is left to be
# looked at).
set -u
fail() { echo "FAIL: $*"; exit 1; }
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; }
trap cleanup EXIT
for tool in Xvfb xdotool openbox; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool not found"; exit 77; }
done
mkdir -p "$out"

# Xvfb picks a free display itself and names it once it takes connections,
# so tests started side by side never race for one. A server that does not
# come up (many starting at once on a loaded machine) is tried again.
d=
for attempt in 1 2 3; do
  dfile=$(mktemp)
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$dfile" >"$out/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$dfile" ] && break; kill -0 "$xvfb" 2>/dev/null || break; sleep 0.1; done
  d=$(tr -dc 0-9 <"$dfile")
  rm -f "$dfile"
  if [ -n "$d" ]; then
    export DISPLAY=":$d"
    for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
    if xdotool getdisplaygeometry >/dev/null 2>&1; then
      pids+=("$xvfb")
      break
    fi
  fi
  echo "Xvfb attempt $attempt did not come up (display '${d}'): $(tail -n 3 "$out/xvfb.log" | tr '\n' ' ')"
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  d=
  sleep 0.5
done
[ -n "$d" ] || fail "Xvfb did not start"
openbox >"$out/wm.log" 2>&1 &
pids+=($!)
sleep 0.5

work=$(mktemp -d)
cd "$work" || exit 1
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
# The desktop libraries behind SDL keep allocations to the end: a sanitizer
# build's leak check would report theirs, not ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# start_game NAME ARGS...: the game with its output in $out/NAME.stdout and
# .stderr; sets game (its process) and wid (its window).
start_game() {
  local name=$1
  shift
  "$exe" "$@" >"$out/$name.stdout" 2>"$out/$name.stderr" &
  game=$!
  pids+=($game)
  wid=$(timeout 10 xdotool search --sync --pid "$game" --name '^Voidway$' | head -1)
  [ -n "$wid" ] || fail "$name: no window"
  started=$(date +%s.%N)
  sleep 0.5
}
# at SECONDS: waits until that long after the window appeared.
at() { sleep "$(awk -v s="$started" -v t="$1" -v n="$(date +%s.%N)" 'BEGIN { d = s + t - n; print (d > 0 ? d : 0) }')"; }
# wait_game NAME: the game ends within 15 s with exit code 0.
wait_game() {
  for _ in $(seq 150); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "$1: still running"
  wait "$game" || fail "$1: exit code $?"
}
shot() { import -window root "$out/$1.png" 2>/dev/null; }
# Keys held as fingers do: long enough for any poll.
press() { xdotool keydown "$1"; sleep 0.12; xdotool keyup "$1"; sleep 0.3; }
# A run of road 1: Space leaves the credits, the title and the menu.
to_run() {
  press space
  sleep 0.6
  press space
  sleep 0.6
  press space
  sleep 2
}
# jump_starts TRACE: the ticks of the frames where the ship leaves the road.
jump_starts() {
  awk '$1 == "frame" { for (i = 2; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
                       if (v["vy"] > 0 && last <= 0) print v["tick"]; last = v["vy"] }' "$1"
}
