#!/usr/bin/env bash
# Checks that the C++ sources follow .clang-format; prints the files that do
# not and exits 1. Exits 77 (a skipped test) without clang-format.
#   tools/check_format.sh [SOURCE_DIR]
# To mend: clang-format -i FILE...
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
command -v clang-format >/dev/null || {
  echo "check_format: clang-format is not installed" >&2
  exit 77
}
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files '*.cpp' '*.h')
else
  files=$(find src tools tests bench fuzz packaging -name '*.cpp' -o -name '*.h')
fi
bad=$(xargs -n 40 -P 4 clang-format --dry-run 2>&1 <<<"$files" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "check_format: not formatted as .clang-format says (clang-format -i FILE):" >&2
  sed 's/^/  /' <<<"$bad" >&2
  exit 1
fi
echo "check_format: $(wc -l <<<"$files") files formatted"
