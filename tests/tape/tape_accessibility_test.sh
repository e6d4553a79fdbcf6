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

work=$(mktemp -d)
cleanup() {
  a11y_bus_stop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
a11y_screen_start "$work" 640x480 || exit 1

x11_asan_options
QT_QPA_PLATFORM=xcb "$program" --gtest_also_run_disabled_tests \
  --gtest_filter='TapeAccessibilityEvents.*'
