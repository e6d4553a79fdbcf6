#!/bin/sh
# The program under a locale whose C library writes numbers with a comma
# (German, made here with localedef): Qt hands the user's locale to the C
# library at start, but the memory sums the program keeps and saves are
# still written with a full stop, and recalled as the comma user's numbers.
#
# The program is driven from outside on a private desktop
# (tests/support/desktop.sh): xdotool types 1.5 and S, clicks + and types 3
# (adds it to memory location 3), then types R 3 (recalls it); the display
# is read through the accessibility bus, and the window is closed with
# Alt+F4, so the settings file on disk holds the sum as the program saved it.
#
#   comma_locale_test.sh <program>
set -eu
program=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tests/support/desktop.sh"
work=$(mktemp -d)
pid=
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  desktop_stop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
mkdir "$work/locales" "$work/prog" "$work/home"
if ! localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" >"$work/localedef.log" 2>&1; then
  echo "FAIL: cannot make the German locale (the locales package, scripts/install-deps.sh)"
  cat "$work/localedef.log"
  exit 1
fi
# The C library really writes a comma under this locale (else the test
# would prove nothing).
if [ "$(env LOCPATH="$work/locales" LC_ALL=de_DE.UTF-8 /usr/bin/printf '%.1f' 1.5 2>/dev/null)" != "1,5" ]; then
  echo "FAIL: the made locale does not write a comma"
  exit 1
fi
desktop_start "$work/desktop" || {
  echo "FAIL: the private desktop did not start"
  exit 1
}

# The program alone in a folder of its own: CUSTOM.INI is written beside it.
cp "$program" "$work/prog/tivadex"
# In the sanitizer run its options reach the program, with the options for
# X11 (x11_asan_options, tests/support/a11y_bus.sh).
set --
[ -z "${ASAN_OPTIONS:-}" ] || set -- "ASAN_OPTIONS=$(x11_asan_options && echo "$ASAN_OPTIONS")"
[ -z "${LSAN_OPTIONS:-}" ] || set -- "$@" "LSAN_OPTIONS=$LSAN_OPTIONS"
[ -z "${UBSAN_OPTIONS:-}" ] || set -- "$@" "UBSAN_OPTIONS=$UBSAN_OPTIONS"
(cd "$work/home" && exec_in_desktop env "$@" HOME="$work/home" LOCPATH="$work/locales" \
  LC_ALL=de_DE.UTF-8 timeout 60 "$work/prog/tivadex") 2>"$work/err" &
pid=$!
window=$(wait_window Tivadex) || {
  echo "FAIL: the main window did not appear"
  cat "$work/err"
  exit 1
}
# "+" typed is E+'s accelerator: the + key of the pad is clicked.
type_into "$window" 1.5s && click_named + && type_into "$window" 3r3 ||
  echo "FAIL: the keys could not be typed or + clicked"
shown=$(wait_text Display 1,5) || true
press_keys "$window" alt+F4
status=0
wait "$pid" || status=$?
pid=
if [ $status -ne 0 ]; then
  echo "FAIL: the program ended with status $status"
  cat "$work/err"
  exit 1
fi
echo "display=$shown"
grep '^Memory Loc\. 3' "$work/prog/CUSTOM.INI" || true
if [ "$shown" != "1,5" ]; then
  echo "FAIL: the recalled sum does not show as 1,5"
  status=1
fi
if ! grep -q '^Memory Loc\. 3=.*1\.50000000000000E+0000' "$work/prog/CUSTOM.INI"; then
  echo "FAIL: the saved sum is not in the form with a full stop"
  status=1
fi
[ $status -ne 0 ] || echo PASS
exit $status
