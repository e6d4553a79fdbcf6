#!/bin/sh
# What the screen reader itself says, as a blind user hears it: Orca (with
# speech-dispatcher's dummy voice, its audio going to ALSA's null device) on
# the private desktop of tests/support/desktop.sh, the calculator driven by
# keys alone. What Orca spoke is read from the SPEECH OUTPUT lines of its
# debug log, which orca-customizations.py (put into Orca's private
# preferences folder) makes Orca write line by line.
#
# Checked:
#   - Tab goes round the main window and Orca speaks every stop: the role
#     and the name of each control (the key pad, module, trig and function
#     keys included), until the focus is back on "=";
#   - 12.5*4 and Enter: Orca says the result, 50, with the focus on "=",
#     and Where Am I says it again;
#   - F1 turns help mode on and Orca says so; Escape leaves it; Shift+F1
#     opens the About box, which Orca reads (name, version), and Escape
#     closes it, the focus back on "=";
#   - the switches say whether they are on, and typing renames no key.
#
#   orca_speech_test.sh <program> [transcript file]
#
# The stops of the Tab round, one line each as Orca spoke them, are written
# to the transcript file when one is named.
#
# Needs orca and speech-dispatcher besides the desktop's tools; any of them
# missing fails the test.
set -eu
program=$1
transcript=${2:-}
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tests/support/desktop.sh"

for tool in orca speech-dispatcher; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "FAIL: $tool is not installed (scripts/install-deps.sh)"
    exit 1
  }
done

# Orca will not start while another Orca of the same user runs (a screen
# reader of the machine's own session, or another test): run as root, the
# whole desktop runs as the unprivileged user 65534.
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null 2>&1 || {
    echo "FAIL: setpriv is not installed"
    exit 1
  }
  desktop_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tivadex-orca.XXXXXX")
chmod 755 "$work"
home=$work/desktop/home
log=$home/orca.log
pid=
orca_pid=
speechd_pid=

# Everything the desktop started, also what its buses started on demand
# (the accessibility registry, settings services) and which was re-parented
# away from this script: every process whose environment names the
# desktop's private runtime folder.
end_desktop_services() {
  [ -n "$desktop_dir" ] || return 0
  for environ in /proc/[0-9]*/environ; do
    p=${environ#/proc/}
    p=${p%/environ}
    [ "$p" != $$ ] || continue
    if { tr '\0' '\n' <"$environ"; } 2>/dev/null |
      grep -qxF "XDG_RUNTIME_DIR=$desktop_dir/runtime"; then
      kill "$p" 2>/dev/null || true
    fi
  done
}

cleanup() {
  for p in $pid $orca_pid $speechd_pid; do kill "$p" 2>/dev/null || true; done
  desktop_stop
  end_desktop_services
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
  echo "FAIL: $*"
  if [ -s "$log" ]; then
    echo "--- what Orca said last"
    grep -a "SPEECH OUTPUT" "$log" | tail -n 12
  fi
  if [ -s "$work/round" ]; then
    echo "--- the Tab round as spoken"
    cat "$work/round"
  fi
  for f in orca.err speechd.err out err; do
    if [ -s "$work/$f" ]; then
      echo "--- $f"
      tail -n 5 "$work/$f"
    fi
  done
  exit 1
}

desktop_start "$work/desktop" || fail "the private desktop did not start"

# speech-dispatcher of the test's own: the dummy voice, audio to the null
# device, on a socket of its own that Orca is pointed to (so Orca starts no
# copy of its own with the machine's settings).
# Files the desktop's user writes: in its home.
speechd=$home/speechd
prefs=$home/orca
mkdir -p "$speechd/modules" "$prefs" "$home/prog"
cat >"$speechd/speechd.conf" <<EOF
CommunicationMethod "unix_socket"
SocketPath "$speechd/socket"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
LanguageDefaultModule "en" "dummy"
Timeout 0
EOF
cp "$here/tests/screenreader/orca-customizations.py" "$prefs/"
cp "$program" "$home/prog/tivadex"
# shellcheck disable=SC2086
[ -z "$desktop_user" ] || chown -R "$($desktop_user id -u):$($desktop_user id -g)" "$home"

(exec_in_desktop speech-dispatcher -s -t 0 -C "$speechd" -c unix_socket -S "$speechd/socket" \
  -L "$speechd") >/dev/null 2>"$work/speechd.err" &
speechd_pid=$!
desktop_until 200 test -S "$speechd/socket" || fail "speech-dispatcher did not start"

(exec_in_desktop env SPEECHD_ADDRESS="unix_socket:$speechd/socket" \
  XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
  orca -u "$prefs" --debug-file "$log") >/dev/null 2>"$work/orca.err" &
orca_pid=$!
desktop_until 900 grep -aq "ORCA: Starting registry" "$log" || fail "Orca did not start"

# Speech since a line of the log (the count of its lines before).
lines() { wc -l <"$log"; }
spoken_since() {
  tail -n +"$(($1 + 1))" "$log" | grep -a "SPEECH OUTPUT: '" |
    sed "s/.*SPEECH OUTPUT: '//; s/' *{'established.*//" | grep -v '^ *$' || true
}
# Waits up to $2 tenths of a second for speech since line $1 that matches
# the extended regular expression $3 (case ignored); prints all the speech
# since then.
wait_spoken() {
  _n=$2
  while :; do
    if spoken_since "$1" | grep -qiE "$3"; then
      spoken_since "$1"
      return 0
    fi
    _n=$((_n - 1))
    [ "$_n" -gt 0 ] || {
      spoken_since "$1"
      return 1
    }
    sleep 0.1
  done
}
# Waits until Orca has been quiet for a second (at most $1 tenths).
wait_quiet() {
  _n=$1
  _last=$(lines)
  _still=0
  while [ "$_n" -gt 0 ] && [ "$_still" -lt 10 ]; do
    sleep 0.1
    _now=$(lines)
    if [ "$_now" = "$_last" ]; then _still=$((_still + 1)); else _still=0; fi
    _last=$_now
    _n=$((_n - 1))
  done
}

# The program alone in a folder of its own.
at=$(lines)
# In the sanitizer run its options reach the program, with strict string
# checks relaxed as for the tests on X11 (libxkbcommon's keymap names).
set --
[ -z "${ASAN_OPTIONS:-}" ] ||
  set -- "ASAN_OPTIONS=$(echo "$ASAN_OPTIONS" | sed 's/strict_string_checks=1/strict_string_checks=0/')"
[ -z "${LSAN_OPTIONS:-}" ] || set -- "$@" "LSAN_OPTIONS=$LSAN_OPTIONS"
[ -z "${UBSAN_OPTIONS:-}" ] || set -- "$@" "UBSAN_OPTIONS=$UBSAN_OPTIONS"
(exec_in_desktop env "$@" "$home/prog/tivadex") >"$work/out" 2>"$work/err" &
pid=$!
window=$(wait_window Tivadex) || fail "the main window did not appear"
in_desktop xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
wait_spoken "$at" 300 "push button" >/dev/null || fail "Orca said nothing of the main window"
wait_quiet 50

key() { in_desktop xdotool key "$@"; }

# --- Tab round the main window ------------------------------------------------
round=$work/round
: >"$round"
stops=0
back=
while [ $stops -lt 90 ]; do
  at=$(lines)
  key Tab
  stops=$((stops + 1))
  said=$(wait_spoken "$at" 150 "(push button|check box|toggle button|text|radio button|combo box|label)") ||
    fail "Orca said nothing at Tab stop $stops (said: $said)"
  wait_quiet 20
  said=$(spoken_since "$at" | grep -vE "^(tab|left shift|shift) *$" | tr '\n' ' ' |
    sed 's/  */ /g; s/^ //; s/ $//')
  printf '%s\n' "$said" >>"$round"
  case $said in
    "= push button"*)
      back=yes
      break
      ;;
  esac
done
[ -n "$back" ] || fail "Tab did not come back to \"=\" in $stops stops"
# Every stop has a name before its role: nothing is spoken as a role alone.
if grep -qE "^(push button|check box|toggle button|text|panel|frame)" "$round"; then
  fail "a Tab stop was spoken without its name: $(grep -E "^(push button|check box|text)" "$round" | head -n 3)"
fi
# The keys inside the panels are spoken too, not only the window's own, and
# the switches say whether they are on.
for name in Area Loan Sin Sto 7 '\+' Pi 'Hint check box checked' 'Tape check box checked'; do
  grep -qE "(^|\. )$name( |\.|$)" "$round" ||
    fail "Tab stop \"$name\" was not spoken; the round: $(tr '\n' '|' <"$round")"
done
[ $stops -ge 60 ] || fail "only $stops Tab stops"
[ -z "$transcript" ] || cp "$round" "$transcript"

# --- a result -------------------------------------------------------------------
at=$(lines)
in_desktop xdotool type --delay 150 '12.5*4'
key Return
wait_spoken "$at" 150 "^notification 50([.,]0+)?\.?$" >/dev/null ||
  fail "the result 50 was not spoken: $(spoken_since "$at" | tr '\n' '|')"
wait_quiet 30
# No noise: keys that change no caption rename no key.
renamed=$(tail -n +"$((at + 1))" "$log" |
  grep -a "EVENT MANAGER: object:property-change:accessible-name for \[\(push button\|check box\)" || true)
[ -z "$renamed" ] || fail "keys were renamed while typing 12.5*4 Enter: $renamed"

# Where Am I (Orca's KP_Enter, which Orca keeps to itself) tells it again.
at=$(lines)
key KP_Enter
wait_spoken "$at" 150 "^= push button 50" >/dev/null ||
  fail "Where Am I did not tell the result: $(spoken_since "$at" | tr '\n' '|')"
wait_quiet 30

# --- help mode and About by keys alone --------------------------------------------
at=$(lines)
key F1
wait_spoken "$at" 150 "help mode" >/dev/null || fail "F1: help mode was not spoken"
wait_quiet 30
at=$(lines)
key Escape
wait_spoken "$at" 150 "help mode off" >/dev/null || fail "Escape: leaving help mode was not spoken"
wait_quiet 30
at=$(lines)
key shift+F1
said=$(wait_spoken "$at" 200 "About Tivadex dialog.*Tivadex Version 5\.6") ||
  fail "Shift+F1: the About box's name and version were not read: $(echo "$said" | tr '\n' '|')"
wait_quiet 30
at=$(lines)
key Escape
wait_spoken "$at" 150 "^= push button" >/dev/null || fail "Escape did not bring the focus back to \"=\""

echo "PASS: Orca spoke $stops Tab stops, the result, help mode and the About box"
