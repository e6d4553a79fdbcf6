# The accessibility bus as a screen reader finds it: a session bus of the
# test's own, the accessibility bus launched on it and switched on (what Orca
# does). Programs started afterwards with the session bus's address then put
# their windows on the accessibility bus.
#
# Sourced by POSIX shell scripts. The caller's environment is kept: nothing is
# re-executed, and only DBUS_SESSION_BUS_ADDRESS is set (exported) by
# a11y_bus_start. Functions:
#
#   a11y_bus_check             fails, naming it, when a tool is missing:
#                              dbus-daemon, dbus-send (dbus-bin) and
#                              at-spi-bus-launcher (at-spi2-core)
#   a11y_bus_start <folder>    starts the session bus (its socket in <folder>)
#                              and the accessibility bus, switched on
#   a11y_bus_stop              ends what a11y_bus_start and a11y_screen_start
#                              started
#   a11y_screen_start <folder> <width>x<height>
#                              a screen reader's desktop for Qt's xcb
#                              platform: a private Xvfb (DISPLAY exported)
#                              and a11y_bus_start; its files in <folder>
#   a11y_bus_switch_on <run>   launches the accessibility bus on the session
#                              bus that commands run with the prefix <run>
#                              (env, or env -i with a desktop's variables)
#                              reach, and switches it on; prints the
#                              launcher's process id on the first line and
#                              the accessibility bus's address on the second
#   x11_asan_options           under AddressSanitizer, the sanitizer options
#                              for a program on an X server (exported), see
#                              TIVADEX_X11_ASAN_OPTIONS in tests/CMakeLists.txt

a11y_bus_launcher=/usr/libexec/at-spi-bus-launcher
a11y_bus_pids=

a11y_bus_check() {
  for _atool in dbus-daemon dbus-send; do
    command -v "$_atool" >/dev/null 2>&1 || { echo "FAIL: $_atool is not installed" >&2; return 1; }
  done
  [ -x "$a11y_bus_launcher" ] || { echo "FAIL: at-spi2-core is not installed" >&2; return 1; }
}

a11y_bus_switch_on() {
  _arun=$1
  # shellcheck disable=SC2086
  (exec $_arun "$a11y_bus_launcher" --launch-immediately >/dev/null 2>&1) &
  echo $!
  # The launcher may take a moment to own its name.
  _an=100
  # shellcheck disable=SC2086
  until $_arun dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
      org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
      variant:boolean:true >/dev/null 2>&1; do
    _an=$((_an - 1))
    [ $_an -gt 0 ] || { echo "the accessibility bus did not start" >&2; return 1; }
    sleep 0.1
  done
  # shellcheck disable=SC2086
  $_arun dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress | sed -n 's/^ *string "\(.*\)"$/\1/p'
}

a11y_bus_start() {
  a11y_bus_check || return 1
  mkdir -p "$1"
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$1/bus" >/dev/null 2>&1 &
  a11y_bus_pids="$a11y_bus_pids $!"
  _an=100
  until [ -S "$1/bus" ]; do
    _an=$((_an - 1))
    [ $_an -gt 0 ] || { echo "FAIL: the session bus did not start" >&2; return 1; }
    sleep 0.1
  done
  DBUS_SESSION_BUS_ADDRESS=unix:path=$1/bus
  export DBUS_SESSION_BUS_ADDRESS
  a11y_bus_switch_on env >"$1/a11y"
  _astatus=$?
  a11y_bus_pids="$a11y_bus_pids $(head -n 1 "$1/a11y")"
  [ $_astatus -eq 0 ] || { echo "FAIL: the accessibility bus did not start" >&2; return 1; }
}

a11y_screen_start() {
  command -v Xvfb >/dev/null 2>&1 || { echo "FAIL: Xvfb is not installed" >&2; return 1; }
  a11y_bus_check || return 1
  # TIVADEX_TEST_DISPLAY (when set) names the display to take, for a machine
  # where each user of it has display numbers of their own; otherwise the
  # server picks a free one.
  if [ -n "${TIVADEX_TEST_DISPLAY:-}" ]; then
    echo "$TIVADEX_TEST_DISPLAY" >"$1/display"
    Xvfb ":$TIVADEX_TEST_DISPLAY" -screen 0 "$2x24" -nolisten tcp 2>/dev/null &
  else
    Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp 3>"$1/display" 2>/dev/null &
  fi
  a11y_bus_pids="$a11y_bus_pids $!"
  a11y_bus_start "$1/bus" || return 1
  _an=100
  while [ ! -s "$1/display" ] && [ $_an -gt 0 ]; do sleep 0.1; _an=$((_an - 1)); done
  [ -s "$1/display" ] || { echo "FAIL: Xvfb did not start" >&2; return 1; }
  DISPLAY=:$(cat "$1/display")
  export DISPLAY
  _an=100
  while [ ! -S "/tmp/.X11-unix/X${DISPLAY#:}" ] && [ $_an -gt 0 ]; do sleep 0.1; _an=$((_an - 1)); done
}

a11y_bus_stop() {
  for _ap in $a11y_bus_pids; do kill "$_ap" 2>/dev/null || true; done
  a11y_bus_pids=
}

x11_asan_options() {
  if [ -n "${ASAN_OPTIONS:-}" ] && [ -n "${TIVADEX_X11_ASAN_OPTIONS:-}" ]; then
    ASAN_OPTIONS=$ASAN_OPTIONS:$TIVADEX_X11_ASAN_OPTIONS
    export ASAN_OPTIONS
  fi
}
