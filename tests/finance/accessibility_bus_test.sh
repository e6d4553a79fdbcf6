#!/bin/sh
# Reads the financial windows over the accessibility bus as a screen reader
# does: a session bus of its own, the accessibility bus started on it and
# switched on (what Orca does), and a private Xvfb for Qt's xcb platform,
# whose bridge then puts the windows on the accessibility bus.
#
#   accessibility_bus_test.sh <accessibility_bus_driver> <accessibility_bus_check.py>
#
# Needs dbus-daemon, at-spi-bus-launcher (at-spi2-core), dbus-send (dbus-bin),
# Xvfb, and the system's Python 3 with its GObject bindings (python3-gi) and
# the AT-SPI typelib (gir1.2-atspi-2.0); any of them missing fails the test.
set -eu
driver=$1
check=$2
. "$(cd "$(dirname "$0")/../support" && pwd)/a11y_bus.sh"
# The bindings are the system's packages, for the system's interpreter.
python=/usr/bin/python3
"$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  { echo "FAIL: python3-gi or gir1.2-atspi-2.0 is not installed"; exit 1; }

work=$(mktemp -d)
cleanup() {
  a11y_bus_stop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
a11y_screen_start "$work" 1280x1024 || exit 1

x11_asan_options
QT_QPA_PLATFORM=xcb "$python" "$check" "$driver"
