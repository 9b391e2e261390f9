# Sourced by the window tests: starts a private virtual X server and sets
# DISPLAY, or fails. Before sourcing: out (a folder for its log), pids (the
# processes to end at exit) and fail.
#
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
