#!/usr/bin/env bash
# Start-up of the window build on a private virtual X server: the time from
# exec to the first shown frame (the credits), and the resident memory once
# the game runs. Runs it RUNS times (default 10) and prints each run and the
# median. Not part of the test suite: figures depend on the machine.
#
# usage: bench/first_frame.sh [VOIDWAY] [RUNS]
set -u
exe=$(realpath "${1:-build/voidway}")
runs=${2:-10}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool"; exit 1; }
done
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
for d in $(seq 131 190); do
  [ -e "/tmp/.X$d-lock" ] || [ -e "/tmp/.X11-unix/X$d" ] || break
done
Xvfb ":$d" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$d"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
# Nothing of the player's own: no settings, no hall of fame, no sound device.
export XDG_CONFIG_HOME=$work XDG_DATA_HOME=$work SDL_AUDIODRIVER=dummy
cd "$work" || exit 1
times=()
for i in $(seq "$runs"); do
  # The clock is read just before exec, in the process that then becomes the game.
  bash -c 'date +%s.%N >t0; exec "$@"' _ "$exe" --no-settings --stats 2>err.txt &
  game=$!
  sleep 1.5
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$game/status")
  kill -TERM "$game"
  wait "$game"
  t0=$(cat t0)
  shown=$(sed -n 's/.*at \([0-9.]*\) s of the real-time clock.*/\1/p' err.txt)
  ms=$(echo "($shown - $t0) * 1000" | bc -l)
  printf 'run %2d: first frame %6.1f ms after exec, resident %5.1f MB\n' "$i" "$ms" "$(echo "$rss / 1024" | bc -l)"
  times+=("$ms")
  [ "$i" -eq 1 ] && grep 'stats' err.txt | sed 's/^/        /'
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "median: %.1f ms over %d runs\n", a[int((NR+1)/2)], NR}'
