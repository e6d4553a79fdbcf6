#!/bin/sh
# The Wayland compositor dies under the program: it is handled as a logout.
# The program, a native Wayland client of a headless weston, saves its
# settings (the file it started with empty then holds the window's keys)
# and ends with status 0.
#
#   wayland_display_loss_test.sh <program> [socket name]
#
# Needs weston and Qt's Wayland platform plugin (qt6-wayland); either
# missing fails the test.
set -eu
program=$1
socket=${2:-tivadex-display-loss}
command -v weston >/dev/null 2>&1 || {
  echo "FAIL: weston is not installed (scripts/install-deps.sh)"
  exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/tivadex-wl-loss.XXXXXX")
weston_pid=
pid=
cleanup() {
  [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
  [ -z "$weston_pid" ] || kill -KILL "$weston_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/runtime" "$work/prog" "$work/home"
chmod 700 "$work/runtime"
cp "$program" "$work/prog/tivadex"
: >"$work/prog/CUSTOM.INI"

XDG_RUNTIME_DIR="$work/runtime" weston --backend=headless-backend.so --socket="$socket" \
  --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
n=100
until [ -S "$work/runtime/$socket" ]; do
  n=$((n - 1))
  [ $n -gt 0 ] || { echo "FAIL: weston did not start"; cat "$work/weston.log"; exit 1; }
  sleep 0.1
done

(cd "$work/prog" && exec env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
  WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland DBUS_SESSION_BUS_ADDRESS=disabled: \
  ./tivadex) >"$work/out" 2>&1 &
pid=$!
# Up once it catches SIGTERM: its window is shown and its settings read.
caught() {
  mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$pid/status" 2>/dev/null)
  [ -n "$mask" ] && [ $(((0x$mask >> 14) & 1)) -eq 1 ]
}
n=300
until caught; do
  n=$((n - 1))
  kill -0 "$pid" 2>/dev/null && [ $n -gt 0 ] || { echo "FAIL: the program did not come up"; cat "$work/out"; exit 1; }
  sleep 0.1
done
sleep 1

kill -KILL "$weston_pid"
wait "$weston_pid" 2>/dev/null || true
weston_pid=
n=200
while kill -0 "$pid" 2>/dev/null && [ $n -gt 0 ]; do
  sleep 0.1
  n=$((n - 1))
done
code=0
wait "$pid" || code=$?
pid=
status=0
if [ "$code" -ne 0 ]; then
  echo "FAIL: the program ended with status $code"
  status=1
fi
if ! grep -q '^HintOn=1' "$work/prog/CUSTOM.INI"; then
  echo "FAIL: the settings were not saved"
  status=1
fi
echo "--- CUSTOM.INI"
cat "$work/prog/CUSTOM.INI"
echo "--- the program's output"
cat "$work/out"
[ $status -ne 0 ] || echo PASS
exit $status
