#!/bin/sh
# The program loads at start only the libraries its first window needs: not
# Qt's print support (in the print module, loaded on the first Print), the SVG
# library (the figures are read through Qt's image plugin) or Xlib (Num Lock
# is set on Qt's own xcb connection). Its print module is built beside it.
#
#   start_libraries_test.sh <program> <print-module>
set -eu
program=$1
module=$2
needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
echo "the program needs:" $needed
status=0
for lib in libQt6PrintSupport libQt6Svg libX11; do
  if echo "$needed" | grep -q "^$lib\."; then
    echo "FAIL: the program links $lib"
    status=1
  fi
done
if objdump -p "$program" | grep -Eq '^ *(RPATH|RUNPATH) '; then
  echo "FAIL: the program carries a library search path"
  status=1
fi
if ! objdump -p "$module" | awk '$1 == "NEEDED" { print $2 }' | grep -q '^libQt6PrintSupport\.'; then
  echo "FAIL: the print module does not link Qt's print support"
  status=1
fi
if ! objdump -T "$module" | grep -q ' tivadex_tape_print_module$'; then
  echo "FAIL: the print module does not export its entry"
  status=1
fi
[ $status -eq 0 ] && echo PASS
exit $status
