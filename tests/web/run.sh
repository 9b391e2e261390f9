#!/usr/bin/env bash
# The browser build is the same game as the native one: the harness under
# Node must give the native harness's traces, hall file and sound byte for
# byte and its shots pixel for pixel, for the same keys on the same commit;
# a replay kept by either verifies on the other; then the page itself is
# played in headless Chromium (tests/web/page_test.mjs, its replays in
# tests/web/replay_page_test.mjs, the ghost of the best run in
# tests/web/ghost_page_test.mjs, a board of verified tours linking to it in
# tests/web/board_page_test.mjs, two tabs sharing one hall of fame in
# tests/web/hall_tabs_test.mjs, loading a table in tests/web/hall_load_test.mjs,
# a page opened as a file and faulty packs in tests/web/page_faults_test.mjs).
#
# usage: tests/web/run.sh [--node-only]
# Expects a configured native build in build/ (./test.sh makes it), brings it
# up to date and builds the web
# version into build-web/ through ./web.sh --no-serve.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
node_only=0
[ "${1:-}" = "--node-only" ] && node_only=1

native=$root/build/voidway
imgdiff=$root/build/imgdiff
[ -f build/CMakeCache.txt ] || {
  echo "web tests: no native build in build/ (run ./test.sh first)" >&2
  exit 1
}
# Both sides from the same sources.
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target voidway imgdiff >/dev/null
./web.sh --no-serve
web=$root/build-web/voidway.js

# The README's figures for the page's size are the built page's, within a
# tenth: every file, and what a browser taking Brotli is sent.
read -r readme_raw readme_sent < <(sed -n 's/.*is about \([0-9]*\) KB, \([0-9]*\) KB as a browser.*/\1 \2/p' README.md)
[ -n "${readme_sent:-}" ] || {
  echo "web tests: README.md gives no 'about N KB, M KB as a browser' for the page" >&2
  exit 1
}
raw=0 sent=0
while IFS= read -r -d '' f; do
  size=$(stat -c %s "$f")
  raw=$((raw + size))
  [ -f "$f.br" ] && size=$(stat -c %s "$f.br")
  sent=$((sent + size))
done < <(find build-web/site -type f ! -name '*.br' ! -name '*.gz' -print0)
for pair in "$readme_raw $((raw / 1000)) whole" "$readme_sent $((sent / 1000)) sent"; do
  read -r said measured what <<<"$pair"
  if [ $((measured * 10)) -lt $((said * 9)) ] || [ $((measured * 10)) -gt $((said * 11)) ]; then
    echo "web tests: the README says the page is about $said KB ($what); it is $measured KB" >&2
    exit 1
  fi
done
echo "web tests: the page is $((raw / 1000)) KB, $((sent / 1000)) KB sent with Brotli, as the README says"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# name | keys script or - | stop tick | shot ticks | more options
cases=(
  "attract|-|46000|1000 9000 20000 45000|"
  "accelerate_jump_idle|tests/sessions/accelerate_jump_idle.keys|16000|2000 4000 8000 15000|"
  "full_tour|tests/golden/full-tour.keys|400000|12000 60000 120000 177000|"
  "road_pack_tour|tests/golden/first-flight-tour.keys|24000|1400 9000 23000|--roads $root/examples/first-flight.pack"
)

run_both() {
  local name=$1 keys=$2 stop=$3 shots=$4 more=$5 side
  for side in native web; do
    mkdir -p "$work/$name/$side"
    local args=(--headless --stop-at "$stop" --trace trace.txt --audio sound.wav)
    [ "$keys" = "-" ] || args+=(--keys "$root/$keys")
    # shellcheck disable=SC2206
    [ -z "$more" ] || args+=($more)
    local t
    for t in $shots; do args+=(--shot "$t:shot_$t.png"); done
    local start=$SECONDS
    if [ $side = native ]; then
      (cd "$work/$name/$side" && { "$native" "${args[@]}" >stdout.txt 2>stderr.txt && echo 0 >exit_code.txt || echo $? >exit_code.txt; })
    else
      (cd "$work/$name/$side" && { node "$web" "${args[@]}" >stdout.txt 2>stderr.txt && echo 0 >exit_code.txt || echo $? >exit_code.txt; })
    fi
    echo "  $name ($side): $((SECONDS - start)) s"
  done
}

compare() {
  local name=$1 shots=$2 n=$work/$1/native w=$work/$1/web f t
  for f in trace.txt sound.wav stdout.txt exit_code.txt hiscores.zol hiscores-first-flight.zol; do
    if [ -e "$n/$f" ] || [ -e "$w/$f" ]; then
      if cmp -s "$n/$f" "$w/$f"; then
        echo "ok   $name: $f identical ($(wc -c <"$n/$f") bytes)"
      else
        echo "FAIL $name: $f differs"
        [ "$f" = trace.txt ] && diff "$n/$f" "$w/$f" | head -5
        failed=1
      fi
    fi
  done
  for t in $shots; do
    if "$imgdiff" "$n/shot_$t.png" "$w/shot_$t.png" >"$work/diff.txt" 2>&1; then
      echo "ok   $name: shot at tick $t pixel-identical"
    else
      echo "FAIL $name: shot at tick $t: $(head -3 "$work/diff.txt")"
      failed=1
    fi
  done
}

echo "The harness under Node against the native harness:"
for c in "${cases[@]}"; do
  IFS='|' read -r name keys stop shots more <<<"$c"
  run_both "$name" "$keys" "$stop" "$shots" "$more"
  compare "$name" "$shots"
done

# A replay kept by one build verifies on the other: the full tour's, both ways.
echo "Replays across the builds:"
for maker in native web; do
  dir=$work/replay_$maker
  mkdir -p "$dir"
  if [ $maker = native ]; then
    (cd "$dir" && "$native" --headless --keys "$root/tests/golden/full-tour.keys" --replays kept >/dev/null 2>&1)
  else
    (cd "$dir" && node "$web" --headless --keys "$root/tests/golden/full-tour.keys" --replays kept >/dev/null 2>&1)
  fi
  replay=$(ls "$dir"/kept/*.replay 2>/dev/null | head -1)
  if [ -z "$replay" ]; then
    echo "FAIL replay: the $maker harness kept no replay of the full tour"
    failed=1
    continue
  fi
  code=0
  if [ $maker = native ]; then
    verdict=$(cd "$dir" && node "$web" --verify "$replay") || code=$?
  else
    verdict=$(cd "$dir" && "$native" --verify "$replay") || code=$?
  fi
  case "$code $verdict" in
    "0 $replay: score 19447, road 1, name \"Ace\", as claimed") echo "ok   replay made by the $maker harness verifies on the other" ;;
    *)
      echo "FAIL replay made by the $maker harness: exit $code: $verdict"
      failed=1
      ;;
  esac
done
[ $failed -eq 0 ] || exit 1
[ $node_only -eq 1 ] && exit 0

echo "The page in headless Chromium:"
(cd tests/web && { [ -d node_modules/puppeteer-core ] && [ -d node_modules/axe-core ] || npm ci --no-audit --no-fund; })
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target voidway-roads >/dev/null
site=$root/build-web/site shots=$root/build-web/shots
page_test() {  # NAME: one of the page's tests, with the arguments it takes
  case $1 in
    page_test | replay_page_test | ghost_page_test) node "tests/web/$1.mjs" "$site" "$native" "$shots" ;;
    board_page_test) node "tests/web/$1.mjs" "$site" "$native" "$root/build/voidway-roads" "$shots" ;;
    *) node "tests/web/$1.mjs" "$site" "$shots" ;;
  esac
}
# They mostly wait on the page's own clock, so they run in three lanes side
# by side (each test with its own server, port and browser profile); each
# lane's lines are told, in order, once all have ended.
lane() {  # LOG NAME...
  local log=$1 name status=0
  shift
  : >"$log"
  for name in "$@"; do page_test "$name" >>"$log" 2>&1 || status=1; done
  return $status
}
lane "$work/lane1.log" page_test &
lane1=$!
lane "$work/lane2.log" replay_page_test hall_tabs_test hall_load_test &
lane2=$!
lane "$work/lane3.log" ghost_page_test board_page_test page_faults_test offline_test touch_test access_test &
lane3=$!
page_failed=0
for pid in $lane1 $lane2 $lane3; do wait "$pid" || page_failed=1; done
cat "$work/lane1.log" "$work/lane2.log" "$work/lane3.log"
[ $page_failed -eq 0 ] || {
  echo "web tests: the page failed in headless Chromium (the FAIL lines above)" >&2
  exit 1
}
