#!/bin/sh
# The threads running when the program's first window has been painted: no
# worker of Qt's thread pool (named "Thread (pooled)"). Qt's raster engine
# starts that pool for a fill of many rows that is not one solid colour, such
# as the style's shaded scroll bar beside the tape when painted in one piece.
#
#   start_threads_test.sh <program>
set -eu
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir "$work/prog" "$work/home"
# The program alone in a folder of its own: CUSTOM.INI is written beside it.
cp "$program" "$work/prog/tivadex"
out=$(cd "$work/home" && env -i PATH=/usr/bin:/bin HOME="$work/home" QT_QPA_PLATFORM=offscreen \
  TIVADEX_STARTUP_PROBE="$(date +%s%N)" timeout 60 "$work/prog/tivadex" 2>"$work/err") || {
  echo "FAIL: the program ended with an error"
  cat "$work/err"
  exit 1
}
echo "$out"
threads=$(echo "$out" | sed -n 's/^startup_threads=//p')
if [ -z "$threads" ]; then
  echo "FAIL: no list of threads at the first frame"
  exit 1
fi
if echo "$threads" | tr '|' '\n' | grep -qx 'Thread (pooled)'; then
  echo "FAIL: a worker of Qt's thread pool runs at the first frame"
  exit 1
fi
echo PASS
