#!/bin/sh
# Reads the financial windows over the accessibility bus as a screen reader
# does: a session bus of its own, the accessibility bus started on it and
# switched on (what Orca does), and a private Xvfb for Qt's xcb platform,
# whose bridge then puts the windows on the accessibility bus.
#
#   accessibility_bus_test.sh <accessibility_bus_driver> <accessibility_bus_check.py>
#
# Needs dbus-run-session (dbus-daemon), at-spi-bus-launcher (at-spi2-core),
# dbus-send (dbus-bin), Xvfb, and the system's Python 3 with its GObject
# bindings (python3-gi) and the AT-SPI typelib (gir1.2-atspi-2.0); any of
# them missing fails the test.
set -eu
driver=$1
check=$2
# The bindings are the system's packages, for the system's interpreter.
python=/usr/bin/python3
if [ -z "${A11Y_BUS_INSIDE:-}" ]; then
  for tool in dbus-run-session dbus-send Xvfb; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed"; exit 1; }
  done
  [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "FAIL: at-spi2-core is not installed"; exit 1; }
  "$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    { echo "FAIL: python3-gi or gir1.2-atspi-2.0 is not installed"; exit 1; }
  A11Y_BUS_INSIDE=1 exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
pids=
cleanup() {
  for p in $pids; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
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
DISPLAY=$display QT_QPA_PLATFORM=xcb "$python" "$check" "$driver"
