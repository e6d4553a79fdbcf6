#!/usr/bin/env bash
# Builds the Debian package of the calculator: installs what is missing,
# builds tivadex (Release, with the hardening flags Debian builds its own
# packages with) in build-package/ (or the folder given) and runs
# `cpack -G DEB`. Prints the path of the .deb last; install it with
#   sudo apt install ./build-package/tivadex_1.0_amd64.deb
# Further arguments go to cmake (scripts/test-package.sh passes some).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-package}
shift || true
"$here/scripts/install-deps.sh"
# Only the calculator is built: cpack then runs the install rules without
# building every other target first.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIVADEX_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  "-DCMAKE_CXX_FLAGS=-fstack-protector-strong -D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security" \
  "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro -Wl,-z,now" \
  "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" --target tivadex
rm -f "$build"/tivadex_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tivadex_*.deb)
echo "$deb"
