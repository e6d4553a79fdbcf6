#!/bin/sh
# Start-up benchmark: the calculator against the floor window, a minimal Qt
# Widgets program (bench/minimal_window.cpp: a QMainWindow holding a line edit
# and a 4 x 4 grid of push buttons, at the calculator's size).
#
#   bench/startup.sh [build-dir] [runs]      (defaults: ./build-bench, 15)
#
# Measured from outside, as a user's desktop sees a program start, by
# bench_firstframe (bench/firstframe.cpp) on the X server: from just before
# exec to the first frame the server gets for the program's window (its first
# X Damage event), and the resident memory then: VmHWM (peak) and VmRSS.
# Also shown: exec to the map of the window (mapped). Only the first frame
# and the memory are compared. One more start of each saves its memory map at
# the first frame, and the resident kilobytes of every mapping (library,
# font, heap, ...) that differ between the two are listed last: where the
# calculator's extra memory is.
#
# A third row, not compared, is a reference: the floor window holding also
# an empty QPlainTextEdit (bench_minimal_window --text-box), Qt's text editor,
# which the calculator's tape is: what such a box alone costs at start-up.
#
# The programs take turns (floor, tivadex, floor with the text box, floor,
# ...) after one untimed start each, so a change in the machine's load falls
# on both alike; every figure is a median. Start-up is sensitive to load: the
# load average before and after is printed, and figures taken under load
# (more than about 0.5 per core) show the ratio only roughly.
#
# Both are built in build-dir as Release (configured here if the folder is
# new; a folder of another build type is used as it is, with a warning). Uses
# $DISPLAY when set (it must be an X server no other program opens windows on
# meanwhile), otherwise a private Xvfb server (no window manager).
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
runs=${2:-15}

if [ ! -f "$build/CMakeCache.txt" ]; then
  gen=
  command -v ninja >/dev/null 2>&1 && gen="-G Ninja"
  # shellcheck disable=SC2086
  cmake -S "$here" -B "$build" $gen -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTIVADEX_BENCHMARKS=ON >/dev/null
fi
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
[ "$type" = Release ] || echo "warning: $build is a '$type' build, not Release" >&2
cmake --build "$build" -j"${JOBS:-2}" --target tivadex bench_minimal_window bench_firstframe >/dev/null

. "$here/bench/display.sh"
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT INT TERM
start_display
[ -n "${DISPLAY:-}" ] || { echo "startup.sh: needs an X server (Xvfb)" >&2; exit 1; }

# The calculator reads CUSTOM.INI beside itself; it is left as it is, so the
# start-up is the one a user with those settings sees (the program is killed
# at its first frame and writes nothing).

# Runs a program (with its arguments) once; prints "frame mapped hwm rss"
# (ms, ms, KiB, KiB).
run_once() {
  out=$(timeout 40 "$build/bench_firstframe" "$@") || {
    echo "no first frame from $1" >&2
    exit 1
  }
  echo "$out" | cut -d' ' -f1-4
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

load() { sed 's/^\([^ ]* [^ ]* [^ ]*\).*/\1/' /proc/loadavg; }
load_before=$(load)

floor_runs=$(mktemp)
box_runs=$(mktemp)
calc_runs=$(mktemp)
floor_map=$(mktemp)
calc_map=$(mktemp)
trap 'cleanup; rm -f "$floor_runs" "$box_runs" "$calc_runs" "$floor_map" "$calc_map"' EXIT INT TERM
run_once "$build/bench_minimal_window" >/dev/null  # warm the file cache
run_once "$build/tivadex" >/dev/null
i=0
while [ $i -lt "$runs" ]; do
  run_once "$build/bench_minimal_window" >>"$floor_runs"
  run_once "$build/tivadex" >>"$calc_runs"
  run_once "$build/bench_minimal_window" --text-box >>"$box_runs"
  i=$((i + 1))
done

# Medians of each column: "frame mapped hwm rss".
medians() {
  for c in 1 2 3 4; do printf '%s ' "$(cut -d' ' -f$c "$1" | median)"; done
  echo
}
floor=$(medians "$floor_runs")
calc=$(medians "$calc_runs")
box=$(medians "$box_runs")

echo "platform: xcb on $DISPLAY; $runs starts each, taking turns; medians"
echo "load average (1/5/15 min): before $load_before, after $(load); $(nproc) cores"
echo "$floor" "$calc" "$box" | awk '{
  printf "                         first frame   mapped   VmHWM     VmRSS\n"
  printf "floor (minimal window) : %7.1f ms %7.1f ms %5.1f MiB %5.1f MiB\n", $1, $2, $3 / 1024, $4 / 1024
  printf "tivadex (main window)  : %7.1f ms %7.1f ms %5.1f MiB %5.1f MiB\n", $5, $6, $7 / 1024, $8 / 1024
  printf "ratio tivadex / floor  : %7.2f    %7.2f    %5.2f     %5.2f\n", $5 / $1, $6 / $2, $7 / $3, $8 / $4
  printf "reference, floor with a text box (the tape\047s editor, not compared):\n"
  printf "floor + text box       : %7.1f ms %7.1f ms %5.1f MiB %5.1f MiB\n", $9, $10, $11 / 1024, $12 / 1024
}'
echo "(first frame: exec to the first X Damage event on the program's window; mapped:"
echo " exec to the window's map; the text box row is the floor window holding also"
echo " an empty QPlainTextEdit, Qt's text editor)"

# Resident KiB per mapping at the first frame: "name KiB" lines, the name
# being the file's base name, [heap], [stack] or [anon].
resident_by_mapping() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { n = (NF >= 6) ? $6 : "[anon]"; sub(/.*\//, "", n); next }
       /^Rss:/ { kib[n] += $2 }
       END { for (n in kib) print n, kib[n] }' "$1"
}
# Also prints the threads running at the first frame ("name|name|...").
threads_once() {
  map=$1
  shift
  timeout 40 "$build/bench_firstframe" --smaps "$map" "$@" | cut -d' ' -f5
}
floor_threads=$(threads_once "$floor_map" "$build/bench_minimal_window")
calc_threads=$(threads_once "$calc_map" "$build/tivadex")
echo
echo "threads at the first frame: floor: $floor_threads; tivadex: $calc_threads"
echo
echo "resident KiB at the first frame, by mapping, where the two differ (one start each):"
{ resident_by_mapping "$floor_map" | sed 's/^/floor /'; resident_by_mapping "$calc_map" | sed 's/^/calc /'; } |
  awk '{ names[$2] = 1; v[$1, $2] = $3 }
       END {
         for (n in names) {
           d = v["calc", n] - v["floor", n]
           if (d != 0) printf "%+7d  %7d  %7d  %s\n", d, v["floor", n], v["calc", n], n
         }
       }' | sort -k1,1gr | awk 'BEGIN { printf "%7s  %7s  %7s  %s\n", "diff", "floor", "tivadex", "mapping" } { print }'
printf "total: floor %d KiB, tivadex %d KiB\n" \
  "$(resident_by_mapping "$floor_map" | awk '{ t += $2 } END { print t }')" \
  "$(resident_by_mapping "$calc_map" | awk '{ t += $2 } END { print t }')"
