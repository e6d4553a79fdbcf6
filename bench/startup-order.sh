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
before=$(mktemp)
after=$(mktemp)
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -f "$out" "$out.1" "$list" "$before" "$after"
}
# Stopped half-way, it leaves app/startup.order as it was.
trap cleanup EXIT
trap 'exit 130' INT TERM
start_display

# The profile is cut once the probe has reported the first frame ("$out.1" holds
# the part before it, "$out" the rest): the functions
# run before it come first in the list, those run only after it (quitting,
# saving the settings) after them, so that the code of the first frame is
# packed in as few pages as it can be.
TIVADEX_STARTUP_PROBE=$(date +%s%N) valgrind --tool=callgrind --demangle=no \
  --dump-after=_ZN3tvx12StartupProbe6reportEv \
  --callgrind-out-file="$out" "$build/tivadex" >/dev/null 2>&1
# Every function of the program itself that ran (callgrind_annotate lists
# each as "count (percent) file:name [object]"); not the unnamed stubs, and
# a recursive call's mark ("'2") taken off.
functions() {
  callgrind_annotate --threshold=100 "$1" |
    grep " \[$build/tivadex\]\$" |
    sed -E "s/^ *[0-9,]+ +\([^)]*\) +[^:]*://; s/ \[[^]]*\]\$//; s/'[0-9]+\$//" |
    grep -v -e '^(below main)$' -e '^0x' |
    sort -u
}
if [ ! -s "$out.1" ] || [ ! -s "$out" ]; then
  echo "no profile cut at the first frame (did $build/tivadex start and draw its window?);" \
    "app/startup.order left as it was" >&2
  exit 1
fi
functions "$out.1" >"$before" || true
functions "$out" >"$after" || true
if [ ! -s "$before" ]; then
  echo "no functions of $build/tivadex seen before the first frame;" \
    "app/startup.order left as it was" >&2
  exit 1
fi
# The C run-time's start-up code (_start and the frame set-up of crtbegin)
# runs first of all but is not named in the profile: named here, it joins the
# rest instead of standing alone at the end of the code.
{
  printf '%s\n' _start frame_dummy register_tm_clones
  cat "$before"
  comm -13 "$before" "$after"
  printf '%s\n' __do_global_dtors_aux deregister_tm_clones
} >"$list"
cp "$list" "$here/app/startup.order"
echo "$(wc -l <"$here/app/startup.order") functions written to app/startup.order"
