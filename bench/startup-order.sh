#!/bin/sh
# Writes app/startup.order: the functions of the program that run from exec
# to its first painted frame, by their linker names. The program is linked
# with these placed together at the start of its code (see CMakeLists.txt),
# so that starting it reads and maps a few dozen pages of its code instead of
# most of them. Run again after larger changes to what start-up does; a name
# that no longer exists is ignored by the linker, so a stale list costs only
# memory, never correctness.
#
#   bench/startup-order.sh [build-dir]     (default ./build-bench, Release)
#
# Needs valgrind (callgrind) and a display (a private Xvfb is started when
# DISPLAY is unset).
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
command -v valgrind >/dev/null 2>&1 || { echo "valgrind is needed (apt install valgrind)" >&2; exit 1; }
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j"${JOBS:-2}" --target tivadex >/dev/null
build=$(cd "$build" && pwd)

. "$here/bench/display.sh"
out=$(mktemp)
list=$(mktemp)
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -f "$out" "$list"
}
trap cleanup EXIT INT TERM
start_display

TIVADEX_STARTUP_PROBE=$(date +%s%N) valgrind --tool=callgrind --demangle=no \
  --callgrind-out-file="$out" "$build/tivadex" >/dev/null 2>&1
# Every function of the program itself that ran (callgrind_annotate lists
# each as "count (percent) file:name [object]"); not the unnamed stubs.
callgrind_annotate --threshold=100 "$out" |
  grep " \[$build/tivadex\]\$" |
  sed -E 's/^ *[0-9,]+ +\([^)]*\) +[^:]*://; s/ \[[^]]*\]$//' |
  grep -v -e '^(below main)$' -e '^0x' |
  sort -u >"$list" || true
if [ ! -s "$list" ]; then
  echo "no functions of $build/tivadex seen (did it start and draw its window?);" \
    "app/startup.order left as it was" >&2
  exit 1
fi
cp "$list" "$here/app/startup.order"
echo "$(wc -l <"$here/app/startup.order") functions written to app/startup.order"
