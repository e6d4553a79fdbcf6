#!/bin/sh
# Runs a command as a native Wayland client of a headless weston of its own
# (its runtime folder private, so its socket meets no other), and ends with
# the command's status.
#
#   under_weston.sh <command> [arguments...]
#
# WESTON_SOCKET names the socket (default tivadex-test). Needs weston and
# Qt's Wayland platform plugin (qt6-wayland); either missing fails.
set -eu
command -v weston >/dev/null 2>&1 || {
  echo "FAIL: weston is not installed (scripts/install-deps.sh)"
  exit 1
}
socket=${WESTON_SOCKET:-tivadex-test}
runtime=$(mktemp -d "${TMPDIR:-/tmp}/tivadex-weston.XXXXXX")
chmod 700 "$runtime"
weston_pid=
cleanup() {
  [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null || true
  [ -z "$weston_pid" ] || wait "$weston_pid" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" \
  --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
n=100
until [ -S "$runtime/$socket" ]; do
  n=$((n - 1))
  if [ $n -le 0 ] || ! kill -0 "$weston_pid" 2>/dev/null; then
    echo "FAIL: weston did not start"
    cat "$runtime/weston.log"
    exit 1
  fi
  sleep 0.1
done
# Without title bars drawn by the client: Qt then never sets up Mesa's EGL
# for them, whose allocations LeakSanitizer would count against the test in
# the sanitizer run. What the tests check does not depend on them.
# In the sanitizer run the allocations are traced through whole stacks:
# libwayland-client is built without frame pointers, and only a whole stack
# reaches the frames of Qt's Wayland client that scripts/lsan.supp names for
# the proxies it keeps until the process ends.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
code=0
XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  QT_WAYLAND_DISABLE_WINDOWDECORATION=1 "$@" || code=$?
exit $code
