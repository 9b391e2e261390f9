#!/usr/bin/env bash
# Fetches one of Debian's source packages and unpacks it, for the builds that
# make a library for another processor or system from Debian's own sources
# (.ci/matrix's zlib, windows.sh's SDL2). The source comes from the Debian
# archive this machine installs BINARY from (its line of the same version if
# there is one), through a list of sources of our own: the system's apt set-up
# is left as it is, and apt checks the files against the archive's signed
# index. Nothing but Debian's packages is downloaded.
#
# usage: tools/debian_source.sh BINARY SOURCE VERSION WORK DIR
#   unpacks SOURCE=VERSION into WORK/src/DIR; WORK also holds apt's own lists.
# All it says goes to stderr, so a caller's output stays its own.
set -euo pipefail
[ $# -eq 5 ] || {
  echo "usage: $0 BINARY SOURCE VERSION WORK DIR" >&2
  exit 2
}
binary=$1 source=$2 version=$3 work=$4 dir=$5
exec 1>&2
apt=$work/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$work/src"
archive() {
  apt-cache madison "$binary" | awk -F' [|] ' -v v="$version" '
    $3 ~ / Packages$/ { if ($2 == v) { print $3; found = 1; exit } if (first == "") first = $3 }
    END { if (!found && first != "") print first }'
}
line=$(archive)
# A machine whose package lists were cleared knows no archive until they are read again.
if [ -z "$line" ] && [ "$(id -u)" -eq 0 ]; then
  apt-get -qq update
  line=$(archive)
fi
uri=${line%% *}
suite=${line#* }
suite=${suite%%/*}
[ -n "$uri" ] && [ -n "$suite" ] || {
  echo "debian_source: no Debian archive with $binary in the apt sources" >&2
  exit 1
}
echo "deb-src $uri $suite main" >"$apt/sources.list"
aptopts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
  -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Debug::NoLocking=1)
echo "$source: fetching Debian's source package $source $version from $uri $suite"
apt-get -qq "${aptopts[@]}" update
(cd "$work/src" && apt-get -qq "${aptopts[@]}" source --download-only "$source=$version") || {
  echo "debian_source: $source $version is not in $uri $suite" >&2
  exit 1
}
# The .dsc's name carries the version without its epoch.
(cd "$work/src" && dpkg-source -x "${source}_${version#*:}.dsc" "$dir" >/dev/null)
