#!/bin/sh
# Runs the tape's accessibility-event test as a desktop with a screen reader
# would: a session bus of its own, the accessibility bus started on it and
# switched on (what Orca does), and a private Xvfb for Qt's xcb platform,
# whose bridge then reports Qt's accessibility as active.
#
#   tape_accessibility_test.sh <test program>
#
# Needs dbus-daemon, at-spi-bus-launcher (at-spi2-core), dbus-send (dbus-bin)
# and Xvfb; any of them missing fails the test.
set -eu
program=$1
. "$(cd "$(dirname "$0")/../support" && pwd)/a11y_bus.sh"
command -v Xvfb >/dev/null 2>&1 || { echo "FAIL: Xvfb is not installed"; exit 1; }
a11y_bus_check

work=$(mktemp -d)
pids=
cleanup() {
  for p in $pids; do kill "$p" 2>/dev/null || true; done
  a11y_bus_stop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids="$pids $!"
a11y_bus_start "$work/bus"
i=0
while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
display=:$(cat "$work/display")

x11_asan_options
DISPLAY=$display QT_QPA_PLATFORM=xcb "$program" --gtest_also_run_disabled_tests \
  --gtest_filter='TapeAccessibilityEvents.*'
