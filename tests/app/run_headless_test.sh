#!/bin/sh
# scripts/run-headless.sh, which start.sh runs on a machine without a
# display: the program is ended before its Xvfb, so it closes as at a
# logout (its settings written beside it, exit status 0), nothing alarming
# is printed, and the screenshot is there.
#
#   run_headless_test.sh <program> [display, e.g. :95; by default a free one]
set -eu
program=$1
disp=${2:-}
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tivadex-headless.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/prog" "$work/home"
cp "$program" "$work/prog/tivadex"
code=0
HOME="$work/home" "$here/scripts/run-headless.sh" "$work/prog/tivadex" "$work/shot.png" "$disp" \
  >"$work/out" 2>&1 || code=$?
status=0
if [ "$code" -ne 0 ]; then
  echo "FAIL: run-headless.sh ended with status $code"
  status=1
fi
if grep -Eiq 'connection broke|server die|terminated|killed' "$work/out"; then
  echo "FAIL: something alarming was printed"
  status=1
fi
if [ ! -s "$work/shot.png" ]; then
  echo "FAIL: no screenshot"
  status=1
fi
if ! grep -q '^ShowTape=1' "$work/prog/CUSTOM.INI" 2>/dev/null; then
  echo "FAIL: the program did not save its settings as it closed"
  status=1
fi
if [ -n "$disp" ] && [ -e "/tmp/.X11-unix/X${disp#:}" ]; then
  echo "FAIL: the X server of $disp is still there"
  status=1
fi
echo "--- output"
cat "$work/out"
[ $status -ne 0 ] || echo PASS
exit $status
