#!/bin/sh
# The program under a locale whose C library writes numbers with a comma
# (German, made here with localedef): Qt hands the user's locale to the C
# library at start, but the memory sums the program keeps and saves are
# still written with a full stop, and recalled as the comma user's numbers.
#
#   comma_locale_test.sh <program>
set -eu
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir "$work/locales" "$work/prog" "$work/home"
if ! localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" >"$work/localedef.log" 2>&1; then
  echo "FAIL: cannot make the German locale (the locales package, scripts/install-deps.sh)"
  cat "$work/localedef.log"
  exit 1
fi
# The program alone in a folder of its own: CUSTOM.INI is written beside it.
cp "$program" "$work/prog/tivadex"
out=$(cd "$work/home" && env -i PATH=/usr/bin:/bin HOME="$work/home" \
  LOCPATH="$work/locales" LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen \
  TIVADEX_CLICK_SCRIPT="But1 ButDot But5 ButStore ButPlus But3 ButRecall But3" \
  timeout 60 "$work/prog/tivadex" 2>"$work/err") || {
  echo "FAIL: the program ended with an error"
  cat "$work/err"
  exit 1
}
echo "$out"
status=0
# The C library really writes a comma under this locale (else the test
# would prove nothing).
if [ "$(env LOCPATH="$work/locales" LC_ALL=de_DE.UTF-8 /usr/bin/printf '%.1f' 1.5 2>/dev/null)" != "1,5" ]; then
  echo "FAIL: the made locale does not write a comma"
  status=1
fi
if ! echo "$out" | grep -qx 'display=1,5'; then
  echo "FAIL: the recalled sum does not show as 1,5"
  status=1
fi
if ! grep -q '^Memory Loc\. 3=.*1\.50000000000000E+0000' "$work/prog/CUSTOM.INI"; then
  echo "FAIL: the saved sum is not in the form with a full stop:"
  grep '^Memory Loc\. 3' "$work/prog/CUSTOM.INI" || true
  status=1
fi
exit $status
