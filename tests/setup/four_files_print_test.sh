#!/bin/sh
# A Setup install is the four files of the distribution set (README.1ST,
# CALC.ELP, SETUP.EXE, TIVADEX.EXE) in a folder of the user's choice, and
# nothing else. The calculator copied there prints its tape: Print opens the
# print dialog, print to file appends the tape's lines to CALCULAT.TXT in the
# current folder, and Qt's PDF printer writes them to a PDF.
#
# The program runs on an Xvfb of its own under openbox and is driven from
# outside with xdotool, as a user drives it: keys typed, buttons clicked, the
# dialog's box ticked with its access key. Every file access of the program is
# traced; none may reach the build or the source folder.
#
# The program prints through a CUPS scheduler of the test's own, with a
# default queue, as on a desktop with a printer: the PDF printer is chosen in
# the dialog, and no job may reach the queue (nor any printer of the machine).
#
#   four_files_print_test.sh <tivadex> <tivadex-setup> <data folder> <build folder> <source folder>
#
# The desktop has a session bus, as every desktop has. Without one, libdbus
# launches a session bus for the program (dbus-launch, from dbus-x11) that
# stays until the X server ends; the tracer would wait for it, not for the
# program.
#
# Needs Xvfb, openbox, xdotool, xprop, strace, pdftotext, dbus-daemon, cupsd,
# lpadmin and lpstat; any of them missing fails the test.
set -eu
cups=$(cd "$(dirname "$0")/../support" && pwd)/private_cups.sh
program=$1
setup=$2
data=$3
build=$(cd "$4" && pwd -P)
source=$(cd "$5" && pwd -P)

for tool in Xvfb openbox xdotool xprop strace pdftotext dbus-daemon; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "FAIL: $tool is not installed (scripts/install-deps.sh)"
    exit 1
  }
done
strace=$(command -v strace)

work=$(mktemp -d "${TMPDIR:-/tmp}/tivadex-four-files.XXXXXX")
work=$(cd "$work" && pwd -P)
case "$work/" in
  "$build"/* | "$source"/*)
    echo "FAIL: the temporary folder $work lies inside the build or source folder"
    exit 1
    ;;
esac
pids=
cleanup() {
  for p in $pids; do kill "$p" 2>/dev/null || true; done
  "$cups" stop "$work/cups" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
  echo "FAIL: $*"
  for f in out err; do
    if [ -s "$work/$f" ]; then
      echo "--- the program's std$f"
      cat "$work/$f"
    fi
  done
  exit 1
}

# The install: the four files, as Setup copies them, and nothing else.
install=$work/Tivadex
mkdir "$install" "$work/home" "$work/run"
chmod 700 "$work/run"
cp "$data/README.1ST" "$install/README.1ST"
cp "$data/CALC.ELP" "$install/CALC.ELP"
cp "$setup" "$install/SETUP.EXE"
cp "$program" "$install/TIVADEX.EXE"

"$cups" start "$work/cups" || fail "the test's print system did not start"
"$cups" add-queue "$work/cups" Desk "$work/cups/out/Desk.pdf" || fail "no queue could be added"
"$cups" default "$work/cups" Desk || fail "the queue could not be made the default"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids="$pids $!"
i=0
while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=:$(cat "$work/display")
export DISPLAY
openbox >/dev/null 2>&1 &
pids="$pids $!"
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "openbox did not start"
  sleep 0.1
done

dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" >/dev/null 2>&1 &
pids="$pids $!"
i=0
until [ -S "$work/bus" ]; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "the session bus did not start"
  sleep 0.1
done

# The program from the install folder, which is also its current folder
# (where CALCULAT.TXT goes), with an environment of its own.
(cd "$install" && exec env -i PATH=/usr/bin:/bin HOME="$work/home" DISPLAY="$DISPLAY" \
  XDG_RUNTIME_DIR="$work/run" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus" \
  QT_QPA_PLATFORM=xcb CUPS_SERVER="$work/cups/cups.sock" \
  "$strace" -f -qq -e trace=%file -o "$work/trace" ./TIVADEX.EXE >"$work/out" 2>"$work/err") &
traced=$!
pids="$pids $traced"

# Waits (up to 30 s) for a shown window of that title; prints its id.
window() {
  timeout 30 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1
}
# Makes a window the active one (keys typed then go to it) and waits until
# it is.
activate() {
  i=0
  until [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; do
    i=$((i + 1))
    [ $i -lt 50 ] || fail "window $1 did not become the active window"
    xdotool windowactivate "$1" 2>/dev/null || true
    sleep 0.1
  done
  sleep 0.2
}
main=$(window '^Tivadex$')
[ -n "$main" ] || fail "the main window did not open"
pid=$(xdotool getwindowpid "$main" 2>/dev/null || true)
[ -n "$pid" ] && pids="$pids $pid"
activate "$main"

# 2 * 3 =: typed keys ("+" would be the E+ key's access key), then a click on
# "=" (in the window's own coordinates). The last line is "= " and the
# display's text, whatever its format.
click() { xdotool mousemove --window "$main" "$1" "$2" click 1; }
xdotool key --delay 50 2 KP_Multiply 3
click 126 413
sleep 0.3
# The tape as written to CALCULAT.TXT: four lines ended by CR LF.
tape_ok() {
  [ -f "$1" ] && [ "$(tr -d '\r' <"$1" | head -n 3 | tr '\n' '|')" = "2|x|3|" ] &&
    tr -d '\r' <"$1" | sed -n 4p | grep -Eq '^= +6' &&
    [ "$(wc -l <"$1")" -eq 4 ] && [ "$(tr -cd '\r' <"$1" | wc -c)" -eq 4 ]
}

# Print, the box ticked with its access key, Print in the dialog (Alt+P).
click 287 413
dialog=$(window '^Print$')
[ -n "$dialog" ] || fail "Print opened no print dialog"
echo "the print dialog opened"
activate "$dialog"
xdotool key alt+t
sleep 0.5
xdotool key alt+p
i=0
until tape_ok "$install/CALCULAT.TXT"; do
  i=$((i + 1))
  [ $i -lt 100 ] || {
    if [ -f "$install/CALCULAT.TXT" ]; then od -c "$install/CALCULAT.TXT"; fi
    fail "print to file did not write the tape's lines to CALCULAT.TXT in the install folder"
  }
  sleep 0.1
done
echo "print to file wrote the tape to CALCULAT.TXT"

# Print again, unticked (the main window's activation unticks it): Qt's PDF
# printer, the last of the dialog's printers (Alt+N, End), its output file
# typed into the dialog's "Output file" field (Alt+F).
i=0
while [ -n "$(xdotool search --onlyvisible --name '^Print$' 2>/dev/null)" ] && [ $i -lt 50 ]; do
  sleep 0.1
  i=$((i + 1))
done
activate "$main"
click 287 413
dialog=$(window '^Print$')
[ -n "$dialog" ] || fail "the second Print opened no print dialog"
activate "$dialog"
pdf=$work/tape.pdf
xdotool key alt+n End
sleep 0.3
xdotool key alt+f ctrl+a
xdotool type --delay 20 "$pdf"
xdotool key alt+p
i=0
until [ -s "$pdf" ] && pdftotext -layout "$pdf" - 2>/dev/null | grep -q '^ *= '; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "the PDF printer wrote no tape to $pdf"
  sleep 0.1
done
lines=$(pdftotext -layout "$pdf" - | tr -d '\f' | sed 's/^ *//; s/ *$//; s/  */ /g' | grep -v '^$' | tr '\n' '|')
expected=$(tr -d '\r' <"$install/CALCULAT.TXT" | sed 's/  */ /g' | tr '\n' '|')
[ "$lines" = "$expected" ] || fail "the PDF holds \"$lines\", not the tape's lines \"$expected\""
tape_ok "$install/CALCULAT.TXT" || fail "the PDF print also wrote CALCULAT.TXT"
echo "the PDF printer printed the tape"
jobs=$("$cups" jobs "$work/cups")
[ -z "$jobs" ] || fail "a job reached the default printer: $jobs"
[ ! -e "$work/cups/out/Desk.pdf" ] || fail "the default printer printed"

# Closed as the user closes it; the trace is complete once the program ends.
activate "$main"
xdotool key alt+F4
i=0
while [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "the program did not end when its window was closed"
  sleep 0.1
done
i=0
while kill -0 "$traced" 2>/dev/null; do
  i=$((i + 1))
  [ $i -lt 100 ] || {
    echo "still traced:"
    for s in /proc/[0-9]*/status; do
      grep -q "^TracerPid:[[:space:]]*$traced\$" "$s" 2>/dev/null &&
        ps -o pid=,args= -p "$(basename "$(dirname "$s")")"
    done
    fail "the program ended, but the tracer still traces a process the program started"
  }
  sleep 0.1
done

# Only what lies inside the two folders counts: the folders themselves are
# looked at (stat, access) by any listing of their parent, such as the print
# dialog's file name completion in /tmp when the clone lies there.
if grep -F -e "\"$build/" -e "\"$source/" "$work/trace" >"$work/reached"; then
  head -n 20 "$work/reached"
  fail "the installed program looked into the build or source folder"
fi
grep -q 'TIVADEX.EXE' "$work/trace" || fail "the trace of the program's file accesses is empty"
echo "no file of the build or source folder was looked at"
echo PASS
