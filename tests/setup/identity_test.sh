#!/bin/sh
# Setup is a program of its own to the desktop. Run from a distribution set
# on the private desktop's X server, its first window ("Installation") has
# the window class "TivadexSetup" and is centred on the screen; run as a
# native Wayland client on weston (its x11 back end in the same Xvfb), it
# announces the app id "io.github.tivadex.Tivadex.Setup" (seen in the
# client's own protocol log, WAYLAND_DEBUG=client).
#
#   identity_test.sh <setup program> <data folder>
set -eu
setup=$1
data=$2
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tests/support/desktop.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/tivadex-setup-id.XXXXXX")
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

status=0
fail() {
  echo "FAIL: $*"
  status=1
}

desktop_start "$work/desktop" || { echo "FAIL: the private desktop did not start"; exit 1; }

mkdir "$work/dist" "$work/home"
cp "$data/README.1ST" "$data/CALC.ELP" "$work/dist/"
cp "$setup" "$work/dist/SETUP.EXE"
cp "$setup" "$work/dist/TIVADEX.EXE"  # only its presence counts here

# On X11.
(cd "$work/dist" && exec_in_desktop env HOME="$work/home" QT_QPA_PLATFORM=xcb ./SETUP.EXE) \
  >"$work/x11.out" 2>&1 &
pid=$!
if win=$(wait_window Installation); then
  class=$(in_desktop xprop -id "$win" WM_CLASS)
  echo "$class"
  case "$class" in
    *'"TivadexSetup"') ;;
    *) fail "the window class is not TivadexSetup: $class" ;;
  esac
  # Centred: the window's middle within a few pixels of the screen's (the
  # frame openbox adds makes the difference).
  geo=$(in_desktop xdotool getwindowgeometry --shell "$win")
  x=$(echo "$geo" | sed -n 's/^X=//p')
  y=$(echo "$geo" | sed -n 's/^Y=//p')
  w=$(echo "$geo" | sed -n 's/^WIDTH=//p')
  h=$(echo "$geo" | sed -n 's/^HEIGHT=//p')
  screen=$(in_desktop xdotool getdisplaygeometry)
  sw=${screen% *}
  sh=${screen#* }
  dx=$((x + w / 2 - sw / 2))
  dy=$((y + h / 2 - sh / 2))
  echo "window ${w}x${h}+${x}+${y} on ${sw}x${sh}: off centre by $dx,$dy"
  [ "${dx#-}" -le 16 ] && [ "${dy#-}" -le 24 ] || fail "the Installation window is not centred"
else
  fail "no Installation window on X11"
fi
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=

# On Wayland.
if ! command -v weston >/dev/null 2>&1; then
  echo "FAIL: weston is not installed (scripts/install-deps.sh)"
  exit 1
fi
socket=tivadex-setup-id
(exec_in_desktop weston --backend=x11-backend.so --socket="$socket" --width=800 --height=600 \
  --idle-time=0) >"$work/weston.log" 2>&1 &
weston_pid=$!
desktop_until 200 test -S "$work/desktop/runtime/$socket" || {
  echo "FAIL: weston did not start"
  exit 1
}
(cd "$work/dist" && exec_in_desktop env HOME="$work/home" QT_QPA_PLATFORM=wayland \
  WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=client ./SETUP.EXE) >"$work/wl.out" 2>"$work/wl.err" &
pid=$!
desktop_until 200 grep -q 'set_app_id(' "$work/wl.err" || true
ids=$(grep -o 'set_app_id("[^"]*")' "$work/wl.err" | sort -u)
echo "$ids"
[ "$ids" = 'set_app_id("io.github.tivadex.Tivadex.Setup")' ] ||
  fail "the Wayland app id is not io.github.tivadex.Tivadex.Setup: $ids"

[ $status -ne 0 ] || echo PASS
exit $status
