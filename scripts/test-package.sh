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
#    and recalls it, finds its help file under usr/share/tivadex, and opens
#    the print dialog through its print module under usr/lib/<multiarch>/tivadex;
#    nothing is written into the unpacked tree, and the temporary HOME holds
#    the settings file and nothing else.
# The program is driven through its test-only click script (app/clickscript.h).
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
if ! deb=$("$here/scripts/package.sh" "$build" -DTIVADEX_TESTS=ON | tail -n 1) || [ ! -f "$deb" ]; then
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
dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/lib/$multiarch/tivadex/tivadex-print.so" >"$tmp/print.so"
for so in $(objdump -p "$tmp/tivadex.bin" "$tmp/print.so" | awk '$1 == "NEEDED" { print $2 }' |
  sort -u); do
  pkg=$(dpkg -S "*/$multiarch/$so" 2>/dev/null | head -n 1 | cut -d: -f1)
  check "depends on ${pkg:-the package of $so} for $so" depends_on "${pkg:-?}"
done
check "depends on fonts-liberation" depends_on fonts-liberation
svg_plugin=$(dpkg -S "*/$multiarch/qt6/plugins/imageformats/libqsvg.so" 2>/dev/null | head -n 1 | cut -d: -f1)
check "depends on ${svg_plugin:-the package} of the SVG image plugin" depends_on "${svg_plugin:-?}"
check "the program is stripped" bash -c "! file '$tmp/tivadex.bin' | grep -q 'not stripped'"
check "the print module is stripped" bash -c "! file '$tmp/print.so' | grep -q 'not stripped'"
check "the program carries no library search path" \
  bash -c "! objdump -p '$tmp/tivadex.bin' | grep -Eq '^ *(RPATH|RUNPATH) '"
check "the program leaves Qt's print support to its print module" \
  bash -c "! objdump -p '$tmp/tivadex.bin' | grep -q 'NEEDED *libQt6PrintSupport'"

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
# A user who cannot write to the unpacked tree: as root (CI) the program runs
# as nobody, otherwise the tree is made read-only.
home=$tmp/home
runtime=$tmp/runtime
mkdir -p "$home" "$runtime"
chmod 700 "$runtime"
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home" "$runtime"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  chmod -R a-w "$root"
  as_user=()
fi
snapshot() {
  (cd "$root" && find . -printf '%y %m %u %s %T@ %p\n' | sort &&
    find . -type f -exec sha256sum {} + | sort -k2)
}
snapshot >"$tmp/tree-before.txt"

# run <output file> <click script>
run() {
  (cd "$home" && env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen TIVADEX_CLICK_SCRIPT="$2" \
    timeout 60 "${as_user[@]}" "$root/usr/bin/tivadex") >"$1" 2>"$1.err"
  local rc=$?
  echo "-- clicks: $2 (exit $rc)"
  cat "$1"
  grep -v -e "XDG_RUNTIME_DIR" -e "propagateSizeHints" "$1.err" || true
  return $rc
}
value() { sed -n "s/^$1=//p" "$2" | head -n 1; }

config=$home/.config/tivadex/CUSTOM.INI
check "first start: types 42, stores it in location 3 and closes" \
  run "$tmp/run1.txt" "But4 But2 ButStore But3"
check "the first start showed 42" test "$(value display "$tmp/run1.txt")" = "42"
check "the settings are kept in \$XDG_CONFIG_HOME/tivadex/CUSTOM.INI" \
  test "$(value settings "$tmp/run1.txt")" = "$config"
check "the settings file holds memory location 3" grep -q '^Memory Loc. 3=42' "$config"

check "second start: recalls location 3 and closes" run "$tmp/run2.txt" "ButRecall But3"
check "the second start recalled 42" test "$(value display "$tmp/run2.txt")" = "42"

check "third start: help on the Sin key" run "$tmp/run3.txt" "SpeedButton2 ButSin"
check "help is read from usr/share/tivadex/CALC.ELP" \
  test "$(value help_file "$tmp/run3.txt")" = "$root/usr/share/tivadex/CALC.ELP"
expected_line=$(sed -n '/^\[Sin\]/,/^\[/s/^1=//p' "$here/data/CALC.ELP" | tr -d '\r' | head -n 1)
check "the help viewer shows the Sin topic" \
  test -n "$expected_line" -a "$(value help_line "$tmp/run3.txt")" = "$expected_line"

# Print loads the print module from usr/lib/<multiarch>/tivadex (beside nothing the
# program was built in): Qt's print dialog opens, and the click script stops
# there (exit 3) and names it.
run "$tmp/run4.txt" "ButtonPrint"
check "fourth start: Print opens Qt's print dialog from the installed print module" \
  test "$(value dialog "$tmp/run4.txt")" = "Print: "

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
