# Sourced by the benchmark scripts: gives them a display. With DISPLAY or
# QT_QPA_PLATFORM set, nothing is done; otherwise a private Xvfb (no window
# manager) is started on a free display, DISPLAY set to it and its process
# id left in xvfb_pid for the caller's clean-up; without Xvfb, Qt's
# offscreen platform is used.
xvfb_pid=
start_display() {
  [ -z "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ] || return 0
  if ! command -v Xvfb >/dev/null 2>&1; then
    export QT_QPA_PLATFORM=offscreen
    return 0
  fi
  n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  i=0
  while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
}
