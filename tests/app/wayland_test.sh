#!/bin/sh
# The program as a native Wayland client, as Qt starts it in a Wayland
# session: on weston, whose x11 back end runs inside the private desktop's
# Xvfb (tests/support/desktop.sh) and has a seat with a keyboard. Keys go in
# with xdotool to weston's window on the X server, which weston hands to the
# focused Wayland client; what the program shows is read over the
# accessibility bus.
#
# With Num Lock off, the numeric pad's 1 2 . 5 are End, Down, Delete and
# Begin: the display must show 12.5. Then X 4 = Sto 5 stores the result, and
# Off (its button's action, as a screen reader runs it) ends the program
# with status 0. The window is titled exactly "Tivadex", and the position
# stored in CUSTOM.INI (Top=200, Left=300), which a Wayland client can
# neither read nor set, is still there, untouched, after the store and Off.
#
#   wayland_test.sh <program>
#
# Needs weston and Qt's Wayland platform plugin (qt6-wayland) besides the
# desktop's tools; any of them missing fails the test.
set -eu
program=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tests/support/desktop.sh"

command -v weston >/dev/null 2>&1 || {
  echo "FAIL: weston is not installed (scripts/install-deps.sh)"
  exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/tivadex-wayland.XXXXXX")
pid=
weston_pid=
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null || true
  desktop_stop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
  echo "FAIL: $*"
  for f in out err weston.log; do
    if [ -s "$work/$f" ]; then
      echo "--- $f"
      tail -n 40 "$work/$f"
    fi
  done
  exit 1
}

desktop_start "$work/desktop" || fail "the private desktop did not start"

# Num Lock off on the X server, whose keyboard state weston follows.
numlock() { in_desktop xset q | sed -n 's/.*Num Lock: *\([a-z]*\).*/\1/p'; }
[ "$(numlock)" = off ] || in_desktop xdotool key Num_Lock
[ "$(numlock)" = off ] || fail "Num Lock cannot be switched off"

socket=tivadex-wayland
(exec_in_desktop weston --backend=x11-backend.so --socket="$socket" --width=800 --height=600 \
  --idle-time=0) >"$work/weston.log" 2>&1 &
weston_pid=$!
desktop_until 200 test -S "$work/desktop/runtime/$socket" || fail "weston did not start"
# Its output's window on the X server, as weston reports it.
weston_window=
n=100
while [ -z "$weston_window" ] && [ $n -gt 0 ]; do
  weston_window=$(sed -n 's/.*x11 output .*, window id \([0-9][0-9]*\).*/\1/p' "$work/weston.log")
  [ -n "$weston_window" ] || sleep 0.1
  n=$((n - 1))
done
[ -n "$weston_window" ] || fail "weston's window did not appear"

# The program alone in a folder of its own, with a stored position.
mkdir "$work/prog" "$work/home"
cp "$program" "$work/prog/tivadex"
printf '[Location]\nTop=200\nLeft=300\n' >"$work/prog/CUSTOM.INI"
# In the sanitizer run its options reach the program, with strict string
# checks relaxed as for the tests on X11 (libxkbcommon's keymap names).
set --
[ -z "${ASAN_OPTIONS:-}" ] ||
  set -- "ASAN_OPTIONS=$(echo "$ASAN_OPTIONS" | sed 's/strict_string_checks=1/strict_string_checks=0/'):fast_unwind_on_malloc=0"
[ -z "${LSAN_OPTIONS:-}" ] || set -- "$@" "LSAN_OPTIONS=$LSAN_OPTIONS"
[ -z "${UBSAN_OPTIONS:-}" ] || set -- "$@" "UBSAN_OPTIONS=$UBSAN_OPTIONS"
(cd "$work/prog" && exec_in_desktop env "$@" HOME="$work/home" QT_QPA_PLATFORM=wayland \
  WAYLAND_DISPLAY="$socket" timeout 90 ./tivadex) >"$work/out" 2>"$work/err" &
pid=$!

# The program's windows, as the accessibility bus lists them under the
# program: "bus path name" each.
top_levels() {
  desktop_a11y_children org.a11y.atspi.Registry /org/a11y/atspi/accessible/root |
    while read -r _bus _path; do
      [ "$(desktop_a11y_name "$_bus" "$_path")" = Tivade ] || continue
      desktop_a11y_children "$_bus" "$_path" | while read -r _wbus _wpath; do
        echo "$_wbus $_wpath $(desktop_a11y_name "$_wbus" "$_wpath")"
      done
    done
}
# Runs the first action of the first shown object named $1.
act_named() {
  _found=$(desktop_a11y_first "$1" desktop_a11y_extents) || return 1
  desktop_a11y --dest="${_found% *}" "${_found#* }" org.a11y.atspi.Action.DoAction int32:0 |
    grep -q 'boolean true'
}

# The window, found over the accessibility bus by its title (its name
# there), and its only one.
n=100
until [ "$(top_levels | cut -d' ' -f3-)" = Tivadex ]; do
  n=$((n - 1))
  [ $n -gt 0 ] || fail "no window titled \"Tivadex\" appeared: $(top_levels)"
  kill -0 "$pid" 2>/dev/null || { wait "$pid" || echo "status $?"; fail "the program ended at start"; }
  sleep 0.2
done
status=0

# The keys go to weston's window, and from there to the focused client.
in_desktop xdotool windowactivate --sync "$weston_window" >/dev/null 2>&1 || true
in_desktop xdotool key --delay 100 KP_End KP_Down KP_Delete KP_Begin
shown=$(wait_text Display 12.5) || true
in_desktop xdotool key --delay 100 KP_Multiply 4 Return s KP_Begin
stored=
n=50
while [ $n -gt 0 ]; do
  if grep -q '^Memory Loc\. 5="  *50\.00"' "$work/prog/CUSTOM.INI"; then
    stored=yes
    break
  fi
  sleep 0.2
  n=$((n - 1))
done
cp "$work/prog/CUSTOM.INI" "$work/after-store.ini"
act_named Off || fail "Off could not be pressed over the accessibility bus"
n=100
while kill -0 "$pid" 2>/dev/null && [ $n -gt 0 ]; do
  sleep 0.1
  n=$((n - 1))
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after Off"
code=0
wait "$pid" || code=$?
pid=

echo "display=$shown exit=$code"
cat "$work/prog/CUSTOM.INI"
if [ "$shown" != 12.5 ]; then
  echo "FAIL: the pad's 1 2 . 5 with Num Lock off did not show 12.5"
  status=1
fi
if [ -z "$stored" ]; then
  echo "FAIL: 12.5 X 4 = Sto 5 did not store 50.00 into location 5"
  status=1
fi
if [ "$code" -ne 0 ]; then
  echo "FAIL: Off ended the program with status $code"
  status=1
fi
for ini in "$work/after-store.ini" "$work/prog/CUSTOM.INI"; do
  top=$(grep -c '^Top=' "$ini" || true)
  left=$(grep -c '^Left=' "$ini" || true)
  if [ "$top" != 1 ] || [ "$left" != 1 ] || ! grep -qx 'Top=200' "$ini" ||
    ! grep -qx 'Left=300' "$ini"; then
    echo "FAIL: the stored position changed ($(basename "$ini"))"
    status=1
  fi
done
if [ -s "$work/err" ]; then
  echo "--- the program's stderr"
  cat "$work/err"
fi
[ $status -ne 0 ] || echo PASS
exit $status
