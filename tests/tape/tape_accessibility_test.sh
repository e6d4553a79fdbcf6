#!/bin/sh
# Runs the tape's accessibility-event test as a desktop with a screen reader
# would: a session bus of its own, the accessibility bus started on it and
# switched on (what Orca does), and a private Xvfb for Qt's xcb platform,
# whose bridge then reports Qt's accessibility as active.
#
#   tape_accessibility_test.sh <test program>
#
# Needs dbus-run-session (dbus-daemon), at-spi-bus-launcher (at-spi2-core),
# dbus-send (dbus-bin) and Xvfb; any of them missing fails the test.
set -eu
program=$1
if [ -z "${TAPE_A11Y_INSIDE:-}" ]; then
  for tool in dbus-run-session dbus-send Xvfb; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed"; exit 1; }
  done
  [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "FAIL: at-spi2-core is not installed"; exit 1; }
  TAPE_A11Y_INSIDE=1 exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
pids=
cleanup() {
  for p in $pids; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids="$pids $!"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids="$pids $!"
i=0
while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
display=:$(cat "$work/display")

# Switched on as a screen reader switches it on; the launcher may take a
# moment to own its name.
i=0
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null 2>&1; do
  i=$((i + 1))
  [ $i -lt 50 ] || { echo "FAIL: the accessibility bus did not start"; exit 1; }
  sleep 0.1
done

# Under AddressSanitizer, libxkbcommon-x11 (on Qt's xcb connection) copies
# key names that are not ended by a zero with strndup, which its strict
# string checks take for an overflow: relaxed here, as for the X11 tests.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  ASAN_OPTIONS=$(echo "$ASAN_OPTIONS" | sed 's/strict_string_checks=1/strict_string_checks=0/')
  export ASAN_OPTIONS
fi
DISPLAY=$display QT_QPA_PLATFORM=xcb "$program" --gtest_also_run_disabled_tests \
  --gtest_filter='TapeAccessibilityEvents.*'
