#!/usr/bin/env bash
# Runs a program under an Xvfb of its own for a few seconds, writes a
# screenshot of the screen, then ends the program as a desktop's logout
# would (SIGTERM: the calculator saves its settings and closes) and only
# after it has gone the X server, so that the program never loses its
# display while it runs.
#
#   run-headless.sh <program> <screenshot> [display, e.g. :95]
#
# Without a display number the X server takes a free one. Ends with the
# program's exit status.
set -euo pipefail
program=$1
shot=$2
disp=${3:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/tivadex-run.XXXXXX")

app=
xvfb=
# Waits up to $2 tenths of a second for process $1 to end.
ended() {
  local n=$2
  while kill -0 "$1" 2>/dev/null; do
    [ "$n" -gt 0 ] || return 1
    sleep 0.1
    n=$((n - 1))
  done
}
stop() {
  if [ -n "$app" ]; then
    kill -TERM "$app" 2>/dev/null || true
    ended "$app" 100 || kill -KILL "$app" 2>/dev/null || true
  fi
  if [ -n "$xvfb" ]; then
    kill -TERM "$xvfb" 2>/dev/null || true
    ended "$xvfb" 50 || kill -KILL "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
  fi
  rm -rf "$work"
}
trap stop EXIT

if [ -n "$disp" ]; then
  Xvfb "$disp" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
else
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
fi
xvfb=$!
n=100
while :; do
  [ -n "$disp" ] || [ ! -s "$work/display" ] || disp=:$(head -n 1 "$work/display")
  [ -z "$disp" ] || [ ! -e "/tmp/.X11-unix/X${disp#:}" ] || break
  n=$((n - 1))
  [ $n -gt 0 ] && kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start." >&2; exit 1; }
  sleep 0.1
done

DISPLAY=$disp "$program" &
app=$!
sleep 3
DISPLAY=$disp import -window root "$shot"
# The program first, then its X server.
kill -TERM "$app" 2>/dev/null || true
status=0
if ended "$app" 100; then
  wait "$app" || status=$?
else
  kill -KILL "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  status=1
fi
app=
stop
trap - EXIT
exit $status
