#!/usr/bin/env bash
# Builds the kept compiler faults with one compiler at the optimisation
# levels that matter and says, for each, whether the compiler still has the
# fault. It reports and never fails the caller because of a fault: the game
# does not depend on it (its resets copy constant defaults), so this only
# tells when a compiler has been mended.
#
# usage: tools/compiler_faults/check.sh CXX [RUNNER]
#   RUNNER runs a target's program (qemu-s390x -L /usr/s390x-linux-gnu, ...)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cxx=${1:?usage: check.sh CXX [RUNNER]}
runner=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$("$cxx" --version 2>/dev/null | head -n 1)
for fault in dead_store; do
  for level in -O1 -O2 -O3; do
    if ! "$cxx" -std=c++20 "$level" -o "$work/$fault" "$here/$fault.cpp" 2>"$work/log"; then
      echo "compiler fault $fault $level: not built ($version)"
      sed 's/^/  /' "$work/log"
      continue
    fi
    if $runner "$work/$fault"; then
      echo "compiler fault $fault $level: absent ($version)"
    else
      echo "compiler fault $fault $level: PRESENT ($version)"
    fi
  done
done
exit 0
