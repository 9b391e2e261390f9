#!/usr/bin/env bash
# Runs two builds of the game headless on the same sessions and compares
# everything they leave, byte for byte: trace, speaker WAV, shots, hall file,
# standard output and error, exit code. For a change that must not change
# behaviour (a refactor): build the old and the new, then
#   tools/same_behaviour.sh OLD/voidway NEW/voidway
# Sessions: the full tour, the demo (no keys), and three random key scripts
# (seeded, so a failure repeats); with --all as well every scripted session
# of tests/sessions and the road pack's tour. Exit 0 when everything is
# identical. Either side may be a wrapper that runs the game another way (the
# Windows build under Wine: tests/windows/run.sh).
set -euo pipefail
all=0
if [[ ${1:-} == --all ]]; then
  all=1
  shift
fi
if [[ $# -ne 2 ]]; then
  echo "usage: tools/same_behaviour.sh [--all] OLD_VOIDWAY NEW_VOIDWAY" >&2
  exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/same_behaviour.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A random keys script: presses and releases of the game's keys (arrows,
# Space, Enter, P, S, J, K, M, digits, a rare Esc) at rising ticks.
random_keys() {
  awk -v seed="$1" 'BEGIN {
    srand(seed)
    n = split("48 50 4b 4d 39 39 39 1c 19 1f 24 25 32 02 03 0b 48 50 4b 4d 01", keys, " ")
    split("c8 d0 cb cd b9 b9 b9 9c 99 9f a4 a5 b2 82 83 8b c8 d0 cb cd 81", releases, " ")
    tick = 300
    for (i = 0; i < 900; ++i) {
      tick += int(rand() * 90)
      j = 1 + int(rand() * n)
      if (keys[j] == "01" && (tick < 8000 || rand() < 0.9)) j = 5
      printf "%d %s\n", tick, keys[j]
      printf "%d %s\n", tick + 1 + int(rand() * 60), releases[j]
    }
  }' | sort -n -s -k1,1
}

shots() {  # every STEP ticks up to END
  local step=$1 end=$2 args=()
  for ((t = step; t <= end; t += step)); do args+=(--shot "$t:shot-$t.png"); done
  echo "${args[@]}"
}

run_session() {  # NAME KEYS STOP [MORE OPTIONS...]
  local name=$1 keys=$2 stop=$3 failed=0
  local more=("${@:4}")
  for side in old new; do
    local dir="$work/$name/$side" exe
    exe=$([[ $side == old ]] && echo "$old" || echo "$new")
    mkdir -p "$dir"
    local key_args=()
    [[ -n $keys ]] && key_args=(--keys "$keys")
    # shellcheck disable=SC2046
    (cd "$dir" && set +e && "$exe" --headless "${key_args[@]}" "${more[@]}" --stop-at "$stop" --trace run.trace \
      --audio run.wav $(shots $((stop / 60 + 1)) "$stop") >stdout.txt 2>stderr.txt
      echo $? >exit-code.txt)
  done
  local a="$work/$name/old" b="$work/$name/new"
  if ! diff -q <(cd "$a" && ls) <(cd "$b" && ls) >/dev/null; then
    echo "$name: the two runs left different files"
    failed=1
  fi
  local differing=0
  for f in "$a"/*; do
    f=$(basename "$f")
    if [[ -f $b/$f ]] && ! cmp -s "$a/$f" "$b/$f"; then
      ((differing < 5)) && echo "$name: $f differs"
      differing=$((differing + 1))
      failed=1
    fi
  done
  ((differing > 5)) && echo "$name: ... $differing files differ"
  if [[ $failed == 0 ]]; then
    echo "$name: identical ($(ls "$a" | wc -l) files, exit code $(cat "$a/exit-code.txt"))"
  fi
  rm -f "$a/run.wav" "$b/run.wav"
  return $failed
}

status=0
run_session full-tour "$root/tests/golden/full-tour.keys" 180000 || status=1
run_session demo "" 40000 || status=1
for seed in 1 2 3; do
  random_keys "$seed" >"$work/random-$seed.keys"
  run_session "random-$seed" "$work/random-$seed.keys" 60000 || status=1
done
if [[ $all == 1 ]]; then
  for keys in "$root"/tests/sessions/*.keys; do
    run_session "$(basename "$keys" .keys)" "$keys" 30000 || status=1
  done
  run_session road-pack-tour "$root/tests/golden/first-flight-tour.keys" 24000 \
    --roads "$root/examples/first-flight.pack" || status=1
fi
exit $status
