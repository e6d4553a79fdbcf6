#!/usr/bin/env bash
# Builds the Debian package and checks it as a user would meet it:
#  - lintian reports no error (its warnings are printed);
#  - the desktop entry passes desktop-file-validate and the AppStream metadata
#    `appstreamcli validate --no-net`;
#  - the package holds exactly the files of scripts/package-files.txt, with
#    their modes, and depends on the package of every library it links;
#  - unpacked into a throw-away root (dpkg-deb -x) and started from there as a
#    user who cannot write to it, with HOME and XDG_CONFIG_HOME in a temporary
#    folder, the real program stores a memory value, is closed, starts again
#    and recalls it, shows the help of a key from usr/share/tivadex, and opens
#    the print dialog; nothing is written into the unpacked tree, and the
#    temporary HOME holds the settings file and nothing else.
# The program is driven from outside, as its user would drive it: on a private
# desktop (Xvfb, openbox, a session bus with the accessibility bus switched
# on: tests/support/desktop.sh) xdotool types keys and clicks buttons, and
# what the program shows is read through the accessibility bus, as a screen
# reader reads it; what it keeps, from its settings file on disk.
# Prints "N passed, N failed" and exits non-zero on any failure.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TIVADEX_PACKAGE_BUILD:-$here/build-package}
passed=0
failed=0
pass() { echo "PASS: $1"; passed=$((passed + 1)); }
fail() { echo "FAIL: $1"; failed=$((failed + 1)); }
check() { # check <description> <command...>
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
finish() {
  echo "test-package: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}

echo "== build the package"
# The tests are configured too (not built), so that an install rule added to
# them, the benchmarks or the installer would show up in the file list below.
if ! deb=$("$here/scripts/package.sh" "$build" -DBUILD_TESTING=ON -DTIVADEX_BENCHMARKS=ON | tail -n 1) || [ ! -f "$deb" ]; then
  fail "the package builds"
  finish
fi
pass "the package builds: $deb"

tmp=$(mktemp -d /tmp/tivadex-package.XXXXXX)
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
chmod 755 "$tmp"

echo "== lintian"
lintian --tag-display-limit 0 "$deb" >"$tmp/lintian.txt" 2>&1
cat "$tmp/lintian.txt"
if grep -q '^E: ' "$tmp/lintian.txt"; then
  fail "lintian reports no error"
else
  pass "lintian reports no error ($(grep -c '^W: ' "$tmp/lintian.txt") warnings)"
fi

echo "== contents"
dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' | LC_ALL=C sort >"$tmp/files.txt"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
sed "s|@MULTIARCH@|$multiarch|" "$here/scripts/package-files.txt" >"$tmp/expected-files.txt"
if diff -u "$tmp/expected-files.txt" "$tmp/files.txt"; then
  pass "the package holds exactly the expected files"
else
  fail "the package holds exactly the expected files (diff above: - expected, + found)"
fi
for d in tests bench fuzz setup; do
  if grep -rqs --include=CMakeLists.txt --include='*.cmake' -E '^[[:space:]]*install[[:space:]]*\(' \
    "$here/$d"; then
    fail "no install rule under $d/"
  else
    pass "no install rule under $d/"
  fi
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Every library the program links comes from a package it depends on.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/tivadex >"$tmp/tivadex.bin"
depends_on() { tr ',' '\n' <<<"$depends" | awk '{ print $1 }' | grep -Fqx -- "$1"; }
for so in $(objdump -p "$tmp/tivadex.bin" | awk '$1 == "NEEDED" { print $2 }' | sort -u); do
  pkg=$(dpkg -S "*/$multiarch/$so" 2>/dev/null | head -n 1 | cut -d: -f1)
  check "depends on ${pkg:-the package of $so} for $so" depends_on "${pkg:-?}"
done
check "depends on fonts-liberation" depends_on fonts-liberation
# The print check opens libcups at the first print: a start maps none of it.
check "the program does not link libcups" \
  bash -c "! objdump -p '$tmp/tivadex.bin' | awk '\$1 == \"NEEDED\"' | grep -q libcups"
check "depends on libcups2, opened at the first print" depends_on libcups2
svg_plugin=$(dpkg -S "*/$multiarch/qt6/plugins/imageformats/libqsvg.so" 2>/dev/null | head -n 1 | cut -d: -f1)
check "depends on ${svg_plugin:-the package} of the SVG image plugin" depends_on "${svg_plugin:-?}"
check "the program is stripped" bash -c "! file '$tmp/tivadex.bin' | grep -q 'not stripped'"
check "the program carries no library search path" \
  bash -c "! objdump -p '$tmp/tivadex.bin' | grep -Eq '^ *(RPATH|RUNPATH) '"

root=$tmp/root
dpkg-deb -x "$deb" "$root"
app_id=io.github.tivadex.Tivadex
check "desktop-file-validate passes" \
  desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
check "appstreamcli validate --no-net passes" \
  appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"

desktop=$root/usr/share/applications/$app_id.desktop
check "the desktop entry is a calculator in the Utility menu" \
  grep -qx 'Categories=Utility;Calculator;' "$desktop"
check "the desktop entry starts the installed program" grep -qx 'Exec=tivadex' "$desktop"
icon=$(sed -n 's/^Icon=//p' "$desktop")
check "the desktop entry's icon is in the hicolor theme" \
  test -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg"
check "the AppStream metadata launches the desktop entry" \
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
  "$root/usr/share/metainfo/$app_id.metainfo.xml"
check "the AppStream metadata has a release of this version" \
  grep -Eq "<release version=\"$(dpkg-deb -f "$deb" Version)\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"" \
  "$root/usr/share/metainfo/$app_id.metainfo.xml"

echo "== run the unpacked program"
# A user who cannot write to the unpacked tree: as root (CI) the desktop and
# the program run as nobody, otherwise the tree is made read-only.
home=$tmp/home
runtime=$tmp/runtime
mkdir -p "$home" "$runtime"
chmod 700 "$runtime"
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home" "$runtime"
  desktop_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
else
  chmod -R a-w "$root"
  desktop_user=
fi
snapshot() {
  (cd "$root" && find . -printf '%y %m %u %s %T@ %p\n' | sort &&
    find . -type f -exec sha256sum {} + | sort -k2)
}
snapshot >"$tmp/tree-before.txt"

. "$here/tests/support/desktop.sh"
program_pid=
trap '[ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null; desktop_stop
  chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
if ! desktop_start "$tmp/desktop"; then
  fail "a private desktop starts (Xvfb, openbox, session and accessibility bus)"
  finish
fi

# start <name>: starts the unpacked program on the desktop, with the temporary
# HOME, and leaves the id of its main window in $window.
start() {
  (cd "$home" && exec_in_desktop env HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_RUNTIME_DIR="$runtime" timeout 60 "$root/usr/bin/tivadex") >"$tmp/$1.out" 2>"$tmp/$1.err" &
  program_pid=$!
  window=$(wait_window Tivadex)
}
# close <name>: closes the main window as a user does (Alt+F4 to openbox) and
# waits for the program to end; fails unless it ended normally.
close() {
  [ -z "$window" ] || press_keys "$window" alt+F4
  wait "$program_pid"
  local rc=$?
  program_pid=
  echo "-- $1: exit $rc"
  cat "$tmp/$1.out"
  grep -v -e "XDG_RUNTIME_DIR" -e "propagateSizeHints" "$tmp/$1.err" || true
  return $rc
}

config=$home/.config/tivadex/CUSTOM.INI
start run1
type_into "$window" 42s3
shown=$(wait_text Display 42)
check "first start: types 42, stores it in location 3 (S, 3) and closes" close run1
check "the first start showed 42 (shown: $shown)" test "$shown" = 42
check "the settings are kept in \$XDG_CONFIG_HOME/tivadex/CUSTOM.INI" test -f "$config"
check "the settings file holds memory location 3" grep -q '^Memory Loc. 3=42' "$config"

start run2
type_into "$window" r3
shown=$(wait_text Display 42)
check "second start: recalls location 3 (R, 3) and closes" close run2
check "the second start recalled 42 (shown: $shown)" test "$shown" = 42

# The help is read from usr/share/tivadex/CALC.ELP, the only help file there is.
start run3
click_named Help
click_named Sin
help_window=$(wait_window Help)
check "third start: Help, then Sin, opens the help viewer" test -n "$help_window"
expected_line=$(sed -n '/^\[Sin\]/,/^\[/s/^1=//p' "$here/data/CALC.ELP" | tr -d '\r' | head -n 1)
help_line=$(read_text Help | sed -n 2p)
check "the help viewer shows the Sin topic (shown: $help_line)" \
  test -n "$expected_line" -a "$help_line" = "$expected_line"
[ -z "$help_window" ] || press_keys "$help_window" Return
check "the help viewer closes on Enter" wait_window_gone Help
check "the third start closes" close run3

start run4
click_named Print
print_window=$(wait_window Print)
check "fourth start: Print opens Qt's print dialog" test -n "$print_window"
[ -z "$print_window" ] || press_keys "$print_window" Escape
check "the print dialog closes on Escape" wait_window_gone Print
check "the fourth start closes" close run4
desktop_stop

snapshot >"$tmp/tree-after.txt"
if diff -u "$tmp/tree-before.txt" "$tmp/tree-after.txt"; then
  pass "nothing was written into the unpacked tree"
else
  fail "nothing was written into the unpacked tree (diff above)"
fi
others=$(cd "$home" && find . -type f ! -path ./.config/tivadex/CUSTOM.INI)
if [ -z "$others" ] && [ -f "$config" ]; then
  pass "the temporary HOME holds only .config/tivadex/CUSTOM.INI"
else
  fail "the temporary HOME holds only .config/tivadex/CUSTOM.INI; also found: $others"
fi

check "nothing was left in the runtime folder" test -z "$(ls -A "$runtime")"

[ "$(id -u)" -eq 0 ] || chmod -R u+w "$root"
finish
