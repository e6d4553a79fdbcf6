#!/usr/bin/env bash
# Installs what is missing, builds Tivadex and runs every test: the normal
# build, the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer, a short run of each fuzz target, and the Debian
# package built and checked (scripts/test-package.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh" --tests

echo "== build and test"
"$here/scripts/build.sh" "$here/build" -DBUILD_TESTING=ON
(cd "$here/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
"$here/scripts/build.sh" "$here/build-asan" -DBUILD_TESTING=ON -DTIVADEX_SANITIZE=ON
(cd "$here/build-asan" &&
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
  LSAN_OPTIONS=suppressions=$here/scripts/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")

echo "== fuzz targets, short run"
"$here/scripts/fuzz.sh" "${TIVADEX_FUZZ_SECONDS:-10}"

echo "== Debian package"
"$here/scripts/test-package.sh"
