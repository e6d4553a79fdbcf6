# A private desktop for driving a program from outside, as its user would:
# an Xvfb server with openbox on it, a session bus of its own, and the
# accessibility bus started and switched on, as a screen reader switches it
# on. Keys and clicks go in through xdotool (the X server's test extension,
# so the program gets real key presses and button presses); what the program
# shows is read through the accessibility bus, as a screen reader reads it.
#
# Sourced by POSIX shell scripts. Functions:
#
#   desktop_start <folder>    starts the desktop; its files go into <folder>
#                             (made here). When desktop_user is set to a
#                             command prefix (setpriv ...), every process of
#                             the desktop, and so every program run in it,
#                             runs as that user.
#   desktop_stop              ends what desktop_start started
#   in_desktop <command> ...  runs a command in the desktop (DISPLAY, session
#                             bus), with a bare environment; programs are
#                             given theirs with env
#   wait_window <title>       prints the id of the first window whose title is
#                             exactly <title>, waiting up to 20 s for it
#   wait_window_gone <title>  waits up to 20 s until no window has that title
#   type_into <window> <text> activates the window and types the text
#   press_keys <window> <key> ...  activates the window and presses the keys
#                             (xdotool key names: Escape, Return, alt+F4)
#   click_named <name>        clicks the middle of the first accessible object
#                             named <name> (a button's caption without its "&")
#   read_text <name>          prints the text of the first accessible object
#                             named <name> that has a text (an edit, a box)
#   wait_text <name> <text>   waits up to 10 s for that text to read <text>;
#                             prints what it read last
#
# The tools are part of the test set-up (scripts/install-deps.sh): Xvfb,
# openbox, xdotool, xprop, dbus-daemon, dbus-send and at-spi2-core; a missing
# one makes desktop_start fail.

# The caller sets "here" to the source tree (for tests/support/a11y_bus.sh).
. "$here/tests/support/a11y_bus.sh"

desktop_user=${desktop_user:-}
desktop_display_number=${desktop_display_number:-${TIVADEX_TEST_DISPLAY:-}}
desktop_pids=
desktop_dir=
desktop_display=
desktop_bus=
desktop_a11y_bus=

desktop_fail() {
  echo "desktop: $*" >&2
  return 1
}

in_desktop() {
  (exec_in_desktop "$@")
}

# The same as in_desktop, replacing the calling (sub)shell, so that "$!" of
# "(exec_in_desktop ...) &" is the program's own process id. The print
# system is one that is not there (a socket nobody made): a print dialog
# opened in the desktop lists none of the machine's printers.
exec_in_desktop() {
  # shellcheck disable=SC2086
  exec $desktop_user env -i PATH=/usr/bin:/bin HOME="$desktop_dir/home" \
    XDG_RUNTIME_DIR="$desktop_dir/runtime" LANG=C.UTF-8 \
    DISPLAY="$desktop_display" DBUS_SESSION_BUS_ADDRESS="$desktop_bus" \
    CUPS_SERVER="$desktop_dir/no-print-system" "$@"
}

# Waits up to $1 tenths of a second for the command after it to succeed.
desktop_until() {
  _dn=$1
  shift
  while ! "$@" >/dev/null 2>&1; do
    _dn=$((_dn - 1))
    [ "$_dn" -gt 0 ] || return 1
    sleep 0.1
  done
}

desktop_has_wm() {
  in_desktop xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

desktop_start() {
  desktop_dir=$1
  for _dtool in Xvfb openbox xdotool xprop dbus-daemon dbus-send; do
    command -v "$_dtool" >/dev/null 2>&1 || desktop_fail "$_dtool is not installed" || return 1
  done
  a11y_bus_check || desktop_fail "the accessibility bus cannot be started" || return 1
  mkdir -p "$desktop_dir/home" "$desktop_dir/runtime"
  : >"$desktop_dir/display"
  chmod 700 "$desktop_dir/runtime"
  # shellcheck disable=SC2086
  [ -z "$desktop_user" ] || chown -R "$($desktop_user id -u):$($desktop_user id -g)" "$desktop_dir"

  # The server picks a free display and writes its number into the file, so
  # two desktops started at once never share one; desktop_display_number
  # (when set) names the display to take instead, for a machine where each
  # user of it has display numbers of their own.
  if [ -n "${desktop_display_number:-}" ]; then
    echo "$desktop_display_number" >"$desktop_dir/display"
    (exec_in_desktop Xvfb ":$desktop_display_number" -screen 0 1024x768x24 -nolisten tcp \
      >/dev/null 2>&1) &
  else
    # shellcheck disable=SC2016
    (exec_in_desktop sh -c 'exec Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
      3>"$1" >/dev/null 2>&1' sh "$desktop_dir/display") &
  fi
  desktop_pids="$desktop_pids $!"
  desktop_until 100 test -s "$desktop_dir/display" || desktop_fail "Xvfb did not start" || return 1
  desktop_display=:$(head -n 1 "$desktop_dir/display")
  desktop_until 100 test -S "/tmp/.X11-unix/X${desktop_display#:}" ||
    desktop_fail "Xvfb did not start" || return 1

  (exec_in_desktop dbus-daemon --session --nofork --nopidfile \
    --address="unix:path=$desktop_dir/runtime/bus" >/dev/null 2>&1) &
  desktop_pids="$desktop_pids $!"
  desktop_bus=unix:path=$desktop_dir/runtime/bus
  desktop_until 100 test -S "$desktop_dir/runtime/bus" ||
    desktop_fail "the session bus did not start" || return 1

  (exec_in_desktop openbox >/dev/null 2>&1) &
  desktop_pids="$desktop_pids $!"
  # The window manager is up once it names itself on the root window.
  desktop_until 100 desktop_has_wm || desktop_fail "openbox did not start" || return 1

  # Switched on as a screen reader switches it on (tests/support/a11y_bus.sh).
  a11y_bus_switch_on "$desktop_user env -i PATH=/usr/bin:/bin HOME=$desktop_dir/home \
    XDG_RUNTIME_DIR=$desktop_dir/runtime LANG=C.UTF-8 DISPLAY=$desktop_display \
    DBUS_SESSION_BUS_ADDRESS=$desktop_bus" >"$desktop_dir/a11y"
  _dstatus=$?
  desktop_pids="$desktop_pids $(head -n 1 "$desktop_dir/a11y")"
  [ $_dstatus -eq 0 ] || desktop_fail "the accessibility bus did not start" || return 1
  desktop_a11y_bus=$(sed -n 2p "$desktop_dir/a11y")
  [ -n "$desktop_a11y_bus" ] || desktop_fail "no address of the accessibility bus"
}

desktop_stop() {
  for _dp in $desktop_pids; do kill "$_dp" 2>/dev/null || true; done
  for _dp in $desktop_pids; do
    _dn=50
    while kill -0 "$_dp" 2>/dev/null && [ $_dn -gt 0 ]; do
      sleep 0.1
      _dn=$((_dn - 1))
    done
  done
  desktop_pids=
}

desktop_window() {
  in_desktop xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

wait_window() {
  _dn=200
  while [ $_dn -gt 0 ]; do
    _dw=$(desktop_window "$1")
    if [ -n "$_dw" ]; then
      echo "$_dw"
      return 0
    fi
    sleep 0.1
    _dn=$((_dn - 1))
  done
  desktop_fail "no window \"$1\" appeared"
}

wait_window_gone() {
  _dn=200
  while [ -n "$(desktop_window "$1")" ]; do
    _dn=$((_dn - 1))
    [ $_dn -gt 0 ] || desktop_fail "the window \"$1\" stayed" || return 1
    sleep 0.1
  done
}

type_into() {
  in_desktop xdotool windowactivate --sync "$1" &&
    in_desktop xdotool type --delay 60 "$2"
}

press_keys() {
  _dw=$1
  shift
  in_desktop xdotool windowactivate --sync "$_dw" &&
    in_desktop xdotool key --delay 60 "$@"
}

# --- the accessibility bus -----------------------------------------------------
# Called by the script's own user: the accessibility bus admits the desktop's
# user and root.

desktop_a11y() {
  dbus-send --bus="$desktop_a11y_bus" --print-reply --reply-timeout=5000 "$@"
}

# "bus path" of each child of an accessible object.
desktop_a11y_children() {
  desktop_a11y --dest="$1" "$2" org.a11y.atspi.Accessible.GetChildren 2>/dev/null |
    awk '/^ *string "/ { b = $2; gsub(/"/, "", b) }
         /^ *object path "/ { p = $3; gsub(/"/, "", p); print b, p }'
}

desktop_a11y_name() {
  desktop_a11y --dest="$1" "$2" org.freedesktop.DBus.Properties.Get \
    string:org.a11y.atspi.Accessible string:Name 2>/dev/null |
    sed -n 's/^ *variant *string "\(.*\)"$/\1/p'
}

# Whether an object has a text (bus path).
desktop_a11y_has_text() {
  desktop_a11y --dest="$1" "$2" org.freedesktop.DBus.Properties.Get \
    string:org.a11y.atspi.Text string:CharacterCount >/dev/null 2>&1
}

# Its place on the screen, "x y width height"; fails when it has none (hidden).
desktop_a11y_extents() {
  # shellcheck disable=SC2046
  set -- $(desktop_a11y --dest="$1" "$2" org.a11y.atspi.Component.GetExtents uint32:0 \
    2>/dev/null | awk '/int32/ { print $2 }')
  [ $# -eq 4 ] && [ "$3" -gt 0 ] && [ "$4" -gt 0 ] && echo "$@"
}

# Prints "bus path" of the first accessible object named $1 for which the
# command $2 (given bus and path) succeeds, going through the objects of
# every program on the bus a level at a time, the objects of a level asked
# all at once. Every object seen on the way is remembered with its name, and
# looked at first by the next look-up; once it is gone (another run of the
# program) the objects are walked again.
desktop_a11y_first() {
  _dseen=$desktop_dir/a11y-seen
  touch "$_dseen"
  awk -F '\t' -v n="$1" '$2 == n { print $1 }' "$_dseen" >"$_dseen.named"
  while read -r _dbus _dpath; do
    if [ "$(desktop_a11y_name "$_dbus" "$_dpath")" = "$1" ] &&
      "$2" "$_dbus" "$_dpath" >/dev/null; then
      echo "$_dbus $_dpath"
      return 0
    fi
  done <"$_dseen.named"
  : >"$_dseen"
  _dlevel=$desktop_dir/a11y-level
  desktop_a11y_children org.a11y.atspi.Registry /org/a11y/atspi/accessible/root >"$_dlevel"
  while [ -s "$_dlevel" ]; do
    _dpids=
    _di=0
    while read -r _dbus _dpath; do
      _di=$((_di + 1))
      desktop_a11y_name "$_dbus" "$_dpath" >"$_dlevel.name.$_di" &
      _dpids="$_dpids $!"
      desktop_a11y_children "$_dbus" "$_dpath" >"$_dlevel.children.$_di" &
      _dpids="$_dpids $!"
    done <"$_dlevel"
    # shellcheck disable=SC2086
    wait $_dpids
    _di=0
    _dfound=
    while read -r _dbus _dpath; do
      _di=$((_di + 1))
      _dname=$(cat "$_dlevel.name.$_di")
      printf '%s %s\t%s\n' "$_dbus" "$_dpath" "$_dname" >>"$_dseen"
      if [ -z "$_dfound" ] && [ "$_dname" = "$1" ] && "$2" "$_dbus" "$_dpath" >/dev/null; then
        _dfound="$_dbus $_dpath"
      fi
    done <"$_dlevel"
    _dj=0
    while [ $_dj -lt $_di ]; do
      _dj=$((_dj + 1))
      cat "$_dlevel.children.$_dj"
    done >"$_dlevel.next"
    rm -f "$_dlevel".name.* "$_dlevel".children.*
    mv "$_dlevel.next" "$_dlevel"
    if [ -n "$_dfound" ]; then
      echo "$_dfound"
      return 0
    fi
  done
  return 1
}

read_text() {
  _dn=25
  until _dfound=$(desktop_a11y_first "$1" desktop_a11y_has_text); do
    _dn=$((_dn - 1))
    [ $_dn -gt 0 ] || desktop_fail "no text named \"$1\" on the accessibility bus" || return 1
    sleep 0.2
  done
  # dbus-send prints the string, which may run over several lines, in quotes.
  # shellcheck disable=SC2086
  desktop_a11y --dest="${_dfound% *}" "${_dfound#* }" org.a11y.atspi.Text.GetText \
    int32:0 int32:-1 | sed '1d; 2s/^ *string "//; $s/"$//'
}

# Waits up to 10 s for the text named $1 to read $2; prints what it read last.
wait_text() {
  _dt=50
  while :; do
    _dtext=$(read_text "$1") || return 1
    if [ "$_dtext" = "$2" ] || [ $_dt -le 0 ]; then
      printf '%s\n' "$_dtext"
      [ "$_dtext" = "$2" ]
      return
    fi
    sleep 0.2
    _dt=$((_dt - 1))
  done
}

click_named() {
  _dn=25
  until _dfound=$(desktop_a11y_first "$1" desktop_a11y_extents); do
    _dn=$((_dn - 1))
    [ $_dn -gt 0 ] || desktop_fail "nothing named \"$1\" is shown" || return 1
    sleep 0.2
  done
  # shellcheck disable=SC2046,SC2086
  set -- $(desktop_a11y_extents $_dfound)
  in_desktop xdotool mousemove --sync $(($1 + $3 / 2)) $(($2 + $4 / 2)) click 1
}
