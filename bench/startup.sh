#!/bin/sh
# Start-up benchmark: times the calculator against a minimal Qt Widgets
# window, from exec to the first window shown, and reports the median of
# several runs, the ratio and the resident memory of each.
#
#   bench/startup.sh [build-dir] [runs]
#
# Builds both programs in build-dir (default ./build) if needed. Uses $DISPLAY
# when set, otherwise a private Xvfb server, otherwise the offscreen platform.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
runs=${2:-9}

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target tivadex bench_minimal_window >/dev/null

xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT INT TERM
if [ -z "${DISPLAY:-}" ]; then
  if command -v Xvfb >/dev/null 2>&1; then
    n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    i=0
    while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
  else
    export QT_QPA_PLATFORM=offscreen
  fi
fi

# Runs a program once; prints "<ms> <rss KiB>".
run_once() {
  prog=$1
  start=$(date +%s%N)
  out=$(TIVADEX_STARTUP_PROBE=$start "$prog" 2>/dev/null | grep '^startup_ms=' || true)
  [ -n "$out" ] || { echo "no start-up report from $prog" >&2; exit 1; }
  echo "$out" | sed 's/startup_ms=\([0-9.]*\) rss_kib=\([0-9]*\)/\1 \2/'
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs both programs in turn (baseline, calculator, baseline, ...), so a change
# in the machine's load falls on both alike; prints "<ms> <rss KiB>" medians
# of each, baseline first.
measure_both() {
  run_once "$1" >/dev/null  # warm the file cache
  run_once "$2" >/dev/null
  tmp1=$(mktemp)
  tmp2=$(mktemp)
  i=0
  while [ $i -lt "$runs" ]; do
    run_once "$1" >>"$tmp1"
    run_once "$2" >>"$tmp2"
    i=$((i + 1))
  done
  for f in "$tmp1" "$tmp2"; do
    echo "$(cut -d' ' -f1 "$f" | median) $(cut -d' ' -f2 "$f" | median)"
  done
  rm -f "$tmp1" "$tmp2"
}

both=$(measure_both "$build/bench_minimal_window" "$build/tivadex")
base=$(echo "$both" | sed -n 1p)
calc=$(echo "$both" | sed -n 2p)
base_ms=${base% *}
base_rss=${base#* }
calc_ms=${calc% *}
calc_rss=${calc#* }

echo "platform: ${QT_QPA_PLATFORM:-xcb on $DISPLAY}, $runs runs each, medians"
awk -v bm="$base_ms" -v br="$base_rss" -v cm="$calc_ms" -v cr="$calc_rss" 'BEGIN {
  printf "baseline (minimal Qt window): %8.1f ms  %6.1f MiB resident\n", bm, br / 1024
  printf "tivadex   (main window)     : %8.1f ms  %6.1f MiB resident\n", cm, cr / 1024
  printf "ratio tivadex / baseline    : %8.2f\n", cm / bm
}'
