#!/usr/bin/env bash
# The Windows build is the same game as the native one. Under Wine:
#   0. the zip's programs need no DLL but Windows's own and SDL2.dll (their
#      imports, by objdump -p), and the game is a window program with its
#      icon, version information and manifest;
#   1. the Windows file rules (tests/windows, through CTest);
#   2. voidway.exe --headless against the native harness on the full tour, the
#      demo, random keys, every scripted session and the road pack's tour:
#      traces, speaker WAVs, hall files, output and exit codes byte for byte,
#      shots pixel for pixel (tools/same_behaviour.sh --all);
#   3. voidway-roads.exe against the native tool: export and preview byte
#      for byte, check
#      of the example pack and of a faulty one (output and exit code), and
#      solve of the example pack (the solutions, the tour's keys, the table);
#   4. the zip unpacked: every file its programs' help texts name is there and
#      opens, README.txt lists every key and the replays and carries
#      voidway.exe --help, voidway-roads.exe --help is Windows's own, and no
#      builder's path is left in the programs;
#   5. the window on a virtual X server: it opens, keys reach the game, a
#      tour is abandoned and named, Esc and a closed window quit with 0, and
#      the hall of fame and the settings land in the Wine user's
#      %APPDATA%\Voidway (the screenshots are left in build-windows/window-shots).
# usage: tests/windows/run.sh    (after ./windows.sh; exit 77: no Wine)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
out=$root/build-windows
command -v wine >/dev/null || {
  echo "windows tests: wine is not installed (tools/deps.sh install windows)" >&2
  exit 77
}
zip_dir=$(ls -d "$out"/voidway-*-windows-x64 2>/dev/null | head -1)
[ -n "$zip_dir" ] && [ -f "$zip_dir/voidway.exe" ] || {
  echo "windows tests: no Windows build in build-windows/ (run ./windows.sh first)" >&2
  exit 1
}
# A Wine of our own, made once; nothing of the user's ~/.wine is touched.
export WINEPREFIX=$out/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
start=$SECONDS
wineboot -i >/dev/null 2>&1 || true
wineserver -w
echo "windows tests: Wine ready in $((SECONDS - start)) s"
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}
echo "0. What the zip's programs need:"
# What every Windows 10 and 11 has, and the DLL beside the game.
system_dlls="kernel32 user32 gdi32 shell32 ole32 oleaut32 advapi32 msvcrt imm32 setupapi version winmm"
for program in "$zip_dir"/*.exe "$zip_dir"/*.dll; do
  imports=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
  for dll in $imports; do
    case " $system_dlls sdl2 " in *" ${dll%.dll} "*) ;; *) fail "$(basename "$program") needs $dll" ;; esac
  done
  echo "   $(basename "$program"): $(tr '\n' ' ' <<<"$imports")"
done
game_exe=$zip_dir/voidway.exe
headers=$(x86_64-w64-mingw32-objdump -p "$game_exe")
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "voidway.exe is not a window program"
resources=$(x86_64-w64-mingw32-windres -i "$game_exe" -O rc)
for kind in RT_GROUP_ICON VERSIONINFO RT_MANIFEST; do
  grep -q "$kind" <<<"$resources" || fail "voidway.exe has no $kind resource"
done
echo "   voidway.exe: a window program with its icon, version information and manifest"

echo "1. The file rules:"
ctest --test-dir "$out" --output-on-failure

echo "2. voidway.exe --headless against the native harness:"
# The native build windows.sh made its generators with.
host=$(sed -n 's/^VOIDWAY_HOST_TOOLS:[A-Z]*=//p' "$out/CMakeCache.txt")
[ -x "$host/voidway" ] || fail "no native build beside the Windows one (run ./windows.sh)"
native=$host/voidway
printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$zip_dir/voidway.exe" >"$work/voidway-wine"
chmod +x "$work/voidway-wine"
start=$SECONDS
tools/same_behaviour.sh --all "$native" "$work/voidway-wine"
echo "   ($((SECONDS - start)) s)"

echo "3. voidway-roads.exe against the native tool:"
native_roads=$host/voidway-roads
roads_exe=$zip_dir/voidway-roads.exe
mkdir -p "$work/roads"
cd "$work/roads"
"$native_roads" export >native.pack
wine "$roads_exe" export >wine.pack
cmp -s native.pack wine.pack || fail "voidway-roads.exe export differs from the native one"
cp "$root/examples/first-flight.pack" .
"$native_roads" preview first-flight.pack native.png
wine "$roads_exe" preview first-flight.pack wine.png
cmp -s native.png wine.png || fail "voidway-roads.exe preview draws another picture"
echo "   export and preview: the same bytes"
# A pack with faults of two kinds: a header line that is not one, a cell
# that is not one.
sed '3s/.*/name First Flight/; 10s/.*/GYYQYG/' first-flight.pack >faulty.pack
for pack in first-flight.pack faulty.pack; do
  for side in native wine; do
    code=0
    if [ $side = native ]; then
      "$native_roads" check $pack >$side.out 2>$side.err || code=$?
    else
      wine "$roads_exe" check $pack >$side.out 2>$side.err || code=$?
    fi
    echo $code >$side.code
  done
  for f in out err code; do
    cmp -s native.$f wine.$f || fail "check $pack: the $f differs ($(cat wine.$f))"
  done
  [ $pack = faulty.pack ] || [ "$(cat wine.code)" = 0 ] || fail "check $pack: exit code $(cat wine.code)"
  echo "   check $pack: exit code $(cat wine.code), the same output"
done
[ "$(cat native.code)" = 1 ] && [ -s native.out ] || fail "check faulty.pack found no fault"
start=$SECONDS
"$native_roads" solve first-flight.pack -o native-solutions >native.table 2>native.log ||
  fail "the native solve failed: $(tail -3 native.log)"
wine "$roads_exe" solve first-flight.pack -o wine-solutions >wine.table 2>wine.log ||
  fail "voidway-roads.exe solve failed: $(tail -3 wine.log)"
# The table is the same; the last line shows the command of each side's own game.
grep -q 'the whole tour: [A-Z]:/.*/voidway.exe --headless' wine.table || fail "solve: $(tail -1 wine.table)"
cmp -s <(sed '$d' native.table) <(sed '$d' wine.table) || fail "solve: the table differs: $(diff native.table wine.table)"
diff -r native-solutions wine-solutions >solutions.diff || fail "solve: the solutions differ: $(head solutions.diff)"
echo "   solve first-flight.pack: the same table, solutions and tour keys ($(ls wine-solutions | wc -l) files, $((SECONDS - start)) s)"
# The beginners' rating: the same dice and the same integer sums give the
# same table, one worker at a time on Windows.
start=$SECONDS
"$native_roads" rate first-flight.pack --solutions native-solutions --players 10 >native.rate 2>/dev/null ||
  fail "the native rate failed"
wine "$roads_exe" rate first-flight.pack --solutions wine-solutions --players 10 >wine.rate 2>wine.rate.log ||
  fail "voidway-roads.exe rate failed: $(tail -3 wine.rate.log)"
cmp -s native.rate wine.rate || fail "rate: the table differs: $(diff native.rate wine.rate)"
echo "   rate first-flight.pack: the same table ($((SECONDS - start)) s)"
# Ctrl+C (Wine turns SIGINT into the console's event) stops a solve in
# the middle: it says so and ends with the code of that signal.
wine "$roads_exe" solve first-flight.pack -o stopped-solutions >stopped.table 2>stopped.log &
solver=$!
for _ in $(seq 300); do grep -q 'line 1 of 7' stopped.log 2>/dev/null && break; sleep 0.1; done
kill -INT $solver
code=0
wait $solver || code=$?
[ $code = 130 ] && grep -q '^voidway-roads: stopped: Interrupt$' stopped.log ||
  fail "Ctrl+C in solve: exit code $code, $(tail -1 stopped.log)"
[ -z "$(ls -A stopped-solutions | grep -v '^.gitignore$')" ] || fail "Ctrl+C in solve left $(ls -A stopped-solutions)"
echo "   Ctrl+C stops a solve with 130, nothing written"
cd "$root"

echo "4. The zip, unpacked, and what its help texts name:"
zip_file=$(ls "$out"/voidway-*-windows-x64.zip | head -1)
unpacked=$work/unpacked
mkdir -p "$unpacked"
(cd "$unpacked" && unzip -q "$zip_file")
zdir=$(ls -d "$unpacked"/voidway-*-windows-x64)
cd "$zdir"
wine voidway.exe --help >"$work/game-help.txt"
wine voidway-roads.exe --help >"$work/roads-help.txt"
named=$(cat "$work/game-help.txt" "$work/roads-help.txt" | tr -d '\r' | grep -o '[A-Za-z0-9._-]* beside voidway.exe' |
  sed 's/ beside voidway.exe//' | sort -u)
[ "$(wc -l <<<"$named")" -ge 4 ] || fail "the help texts name too few files: $named"
for f in $named; do
  [ -s "$f" ] || fail "the help names $f, which the zip lacks"
  # opened as Windows opens it: the same bytes through its own console
  wine cmd /c type "$f" >"$work/typed" 2>/dev/null || fail "Windows cannot open $f"
  cmp -s "$work/typed" "$f" || fail "$f does not open as it is"
done
echo "   the help texts name:" $named
code=0
wine voidway-roads.exe check first-flight.pack >"$work/check.txt" || code=$?
[ $code = 0 ] || fail "the zip's first-flight.pack: $(cat "$work/check.txt")"
# The read-me: every key of the window and the game, and the help of this
# very program.
readme=$(tr -d '\r' <README.txt)
controls=$(sed -n '/^Controls$/,/^Where the files live$/p' <<<"$readme")
# the table's keys: its rows' first column, word by word
table_keys=" $(sed -En 's/^  ([^ ]+( [^ ]+)*)  .*/\1/p' <<<"$controls" | tr '/,()' '    ' | tr -s ' \n' '  ') "
for key in Up Down Left Right Home PgUp End PgDn Space Enter P S J K M D Esc Alt+Enter F8 F9 F10 F11 F12; do
  [[ $table_keys == *" $key "* ]] || fail "README.txt's key table lacks $key (it has:$table_keys)"
done
grep -q -- "--watch FILE" <<<"$readme" && grep -q 'replays.md' <<<"$readme" || fail "README.txt says nothing of replays"
help=$(tr -d '\r' <"$work/game-help.txt" | sed '/^Files:$/,$d' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}')
[[ $readme == *"$help"* ]] || fail "README.txt's command line is not voidway.exe --help"
# This system's facts in the road tool's help: -j and Ctrl+C as Windows has them.
roads_help=$(tr -d '\r' <"$work/roads-help.txt")
[ "$(grep -c 'works as -j 1 on Windows' <<<"$roads_help")" = 2 ] && ! grep -q 'SIGTERM\|worker processes' <<<"$roads_help" ||
  fail "voidway-roads.exe --help describes another system: $(grep -- '-j N\|SIG' <<<"$roads_help")"
# No builder's folder inside the programs and the DLL, and the release's
# time in their headers, not the build's.
released=$(date -u -d "$(sed -n 's/^ -- .*  [A-Z][a-z][a-z], //p' "$root/packaging/changelog" | head -1)" '+%a %b %e %T %Y')
for program in *.exe *.dll; do
  stamp=$(TZ=UTC0 x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^Time\/Date\t*//p' | head -1)
  [ "$stamp" = "$released" ] || fail "$program is stamped $stamp, not the release's $released"
  leaked=$(strings -n 6 "$program" | grep -E "$root|/build-windows/|sdl2-work|/tmp/" | head -3 || true)
  [ -z "$leaked" ] || fail "$program names the builder's folders: $leaked"
done
echo "   every named file is there and opens; README.txt has every key, the replays and voidway.exe --help;"
echo "   voidway-roads.exe --help tells -j and Ctrl+C as on Windows; no builder's path in the programs,"
echo "   which are stamped with the release's time ($released)"
cd "$root"

echo "5. The window under Xvfb:"
# A Wine started without a display keeps its desktop without one: it ends
# first.
wineserver -k 2>/dev/null || true
wineserver -w
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display.txt" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display.txt" ] && break; sleep 0.1; done
export DISPLAY=":$(tr -dc 0-9 <"$work/display.txt")"
openbox >"$work/wm.log" 2>&1 &
pids+=($!)
# The game ends within 15 s of WHAT, with exit code 0.
quits_with_0() {
  local what=$1 errors=$2 code=0
  for _ in $(seq 150); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
  kill -0 $game 2>/dev/null && fail "still running 15 s after $what"
  wait $game || code=$?
  [ $code -eq 0 ] || fail "exit code $code after $what ($(cat "$errors"))"
}
# The game's window, once it is shown (within 30 s).
game_window() {
  local w
  for _ in $(seq 150); do
    for w in $(xdotool search --onlyvisible --name '^Voidway$' 2>/dev/null); do
      xdotool getwindowgeometry "$w" >/dev/null 2>&1 && echo "$w" && return 0
    done
    sleep 0.2
  done
  return 1
}
app_data=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Voidway
rm -rf "$app_data"
mkdir -p "$work/play"
cd "$work/play"
wine "$zip_dir/voidway.exe" --record keys.txt --trace window.trace >stdout.txt 2>stderr.txt &
game=$!
wid=$(game_window) || fail "no window ($(cat stderr.txt))"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "   window ${WIDTH}x${HEIGHT}"
[ $((WIDTH * 3)) -eq $((HEIGHT * 4)) ] || fail "the window ${WIDTH}x${HEIGHT} is not 4:3"
shots=${VOIDWAY_WINDOWS_SHOTS:-$out/window-shots}
mkdir -p "$shots"
import -window root "$shots/credits.png" 2>/dev/null || true
tap() {
  xdotool keydown "$1"
  sleep 0.12
  xdotool keyup "$1"
  sleep 0.4
}
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
# The title, the menu, road 1; Esc abandons the run and the tour's row is
# named; Esc in the menu quits.
tap space
sleep 1.5
tap space
sleep 1.5
import -window root "$shots/menu.png" 2>/dev/null || true
tap space
sleep 3
import -window root "$shots/run.png" 2>/dev/null || true
tap Escape
sleep 4
import -window root "$shots/name_entry.png" 2>/dev/null || true
xdotool type --delay 150 wine
tap Return
sleep 4
import -window root "$shots/hall.png" 2>/dev/null || true
tap Escape
quits_with_0 Esc stderr.txt
grep -q '^[0-9]* 39$' keys.txt || fail "the space bar never reached the game"
grep -q '^[0-9]* 01$' keys.txt || fail "Esc never reached the game"
grep -q 'exit .*code=0 reason="quit"' window.trace || fail "the game did not quit in order"
grep -q 'hall_saved .*ok=1' window.trace || fail "the hall of fame was not saved"
cp stderr.txt window.trace "$shots/"
grep -q 'cannot keep the replay' stderr.txt && fail "$(grep 'cannot keep the replay' stderr.txt)"
[ "$(stat -c %s "$app_data/hiscores.zol" 2>/dev/null)" = 272 ] || fail "no hall of fame in %APPDATA%\\Voidway"
[ -f "$app_data/settings.conf" ] || fail "no settings in %APPDATA%\\Voidway"
# Closed by the window manager (Alt+F4, as the close button does): the
# orderly way out, exit code 0. The first game's Wine has gone first. Before
# that the list of kept replays (F2): the tour just kept verifies in the
# window and is copied out into the Downloads folder (the prefix's own, not
# the home folder it points to).
wineserver -w
downloads=$WINEPREFIX/drive_c/users/$(id -un)/Downloads
[ -L "$downloads" ] && rm "$downloads"
rm -rf "$downloads"
mkdir -p "$downloads"
wine "$zip_dir/voidway.exe" --trace closed.trace >stdout2.txt 2>stderr2.txt &
game=$!
wid=$(game_window) || fail "no window at the second start"
sleep 1
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
tap F2
tap Right
tap Return
sleep 2
import -window root "$shots/replays_verified.png" 2>/dev/null || true
tap Right
tap Return
sleep 1
import -window root "$shots/replays_exported.png" 2>/dev/null || true
xdotool windowactivate --sync "$wid" 2>/dev/null || true
xdotool key alt+F4
quits_with_0 Alt+F4 stderr2.txt
grep -q 'exit .*code=0 reason="quit"' closed.trace || fail "closing the window did not quit in order"
tr -d '\r' <stderr2.txt | grep -q 'Verified: score [0-9]*, road 1, name "wine", as claimed' ||
  fail "the list did not verify the tour: $(cat stderr2.txt)"
[ -n "$(ls "$downloads"/*-wine.replay 2>/dev/null)" ] || fail "the list exported nothing into Downloads: $(cat stderr2.txt)"
echo "   the list of kept replays: the tour verifies in the window and is exported to Downloads"
echo "   ok: a window, keys reach the game, a tour's row named and saved, Esc quits with 0,"
echo "   closing the window quits in order, hiscores.zol and settings.conf in %APPDATA%\\Voidway"
echo "windows tests: ok"
