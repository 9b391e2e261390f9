#!/usr/bin/env bash
# The one list of Debian packages the build needs, by purpose:
#   play  build and play the game (a player's configure: no test packages)
#   test  the test suite, the benchmarks, the window check under a virtual X
#         server, and the checks of the installed files and the package
#   web   the browser build and its checks
#   fuzz  the fuzz targets (clang with libFuzzer, fuzz/run.sh)
#   windows  the Windows release (windows.sh): MinGW-w64, zlib for it, the
#         tools that unpack Debian's SDL2 source, and Wine (with a virtual X
#         server) to test it
#   matrix  the build matrix (.ci/matrix): compilers for other processors,
#         qemu-user to run their programs, GoogleTest's sources to build it
#         for them, and the tools that unpack Debian's zlib source
#
# usage: tools/deps.sh list GROUP...      print the packages, one a line
#        tools/deps.sh missing GROUP...   print those not installed
#        tools/deps.sh install GROUP...   install those not installed (as root
#                                         or with sudo; otherwise print the one
#                                         apt-get line to run and exit 1)
set -euo pipefail

packages() {
  case "$1" in
    play) echo cmake ninja-build g++ libsdl2-dev zlib1g-dev ;;
    test) echo libgtest-dev libbenchmark-dev xvfb xdotool x11-utils x11-xkb-utils openbox imagemagick sox \
      desktop-file-utils appstream dpkg-dev file clang-format lintian ;;
    web) echo emscripten node-acorn chromium nodejs npm ;;
    fuzz) echo clang libclang-rt-14-dev ;;
    windows) echo g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev wine wine64 xvfb xdotool openbox unzip \
      imagemagick ;;
    matrix) echo g++-i686-linux-gnu g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-s390x-linux-gnu qemu-user \
      googletest dpkg-dev clang ;;
    *)
      echo "deps.sh: unknown group '$1' (play, test, web, fuzz, windows, matrix)" >&2
      return 1
      ;;
  esac
}

list() {
  local group
  for group in "$@"; do packages "$group" | tr ' ' '\n'; done
}

# Virtual packages that installed packages provide (a Node.js build that
# carries its own npm provides npm, and conflicts with Debian's).
provided() {
  dpkg-query -W -f='${db:Status-Abbrev}|${Provides}\n' 2>/dev/null |
    sed -n 's/^ii |//p' | tr ',' '\n' | sed 's/(.*//; s/^ *//; s/ *$//'
}

missing() {
  local pkg provides
  provides=$(provided)
  for pkg in $(list "$@"); do
    # Installed means "install ok installed", not merely known to dpkg.
    [ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$pkg" 2>/dev/null)" = "ii " ] && continue
    grep -qxF "$pkg" <<<"$provides" || echo "$pkg"
  done
}

install() {
  local need
  need=$(missing "$@" | tr '\n' ' ')
  need=${need% }
  [ -n "$need" ] || return 0
  export DEBIAN_FRONTEND=noninteractive
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update && apt-get install -y $need
  elif command -v sudo >/dev/null 2>&1 && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
    sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y $need
  else
    echo "These Debian packages are missing; install them with:" >&2
    echo "  sudo apt-get install $need" >&2
    return 1
  fi
}

[ $# -ge 2 ] || {
  sed -n '2,18p' "$0" >&2
  exit 2
}
command=$1
shift
for group in "$@"; do packages "$group" >/dev/null; done
case "$command" in
  list) list "$@" ;;
  missing) missing "$@" ;;
  install) install "$@" ;;
  *)
    echo "deps.sh: unknown command '$command' (list, missing, install)" >&2
    exit 2
    ;;
esac
