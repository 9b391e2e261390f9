#!/usr/bin/env bash
# Builds the browser version of Voidway (installing the Debian packages it
# needs when it can) into build-web/ and serves it on this machine only:
#   ./web.sh              build, then serve build-web/site/ on 127.0.0.1
#   ./web.sh --no-serve   only build (the page in build-web/site/, the
#                         headless harness for Node in build-web/voidway.js)
#   ./web.sh --test       build, then run the web tests (tests/web/run.sh)
#   ./web.sh --port N     serve on port N (default 8080; 0 picks a free one)
set -euo pipefail
cd "$(dirname "$0")"
serve=1
test=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --no-serve) serve=0 ;;
    --test) test=1 ;;
    --port)
      [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }
      port=$2
      shift
      ;;
    -h | --help)
      sed -n '2,8p' "$0"
      exit 0
      ;;
    *)
      echo "web.sh: unknown option '$1' (see --help)" >&2
      exit 2
      ;;
  esac
  shift
done
if [ $test -eq 1 ]; then
  tools/deps.sh install play test web
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target voidway imgdiff
  exec tests/web/run.sh
fi
tools/deps.sh install web
# Emscripten's optimizer finds Debian's acorn there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOIDWAY_WERROR=ON >/dev/null
cmake --build build-web -j "$(nproc 2>/dev/null || echo 2)"
if [ $serve -eq 1 ]; then
  exec node web/serve.mjs build-web/site "$port"
fi
