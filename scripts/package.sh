#!/usr/bin/env bash
# Builds the Debian package of the calculator: installs what is missing,
# builds tivadex (with the flags Debian builds its own packages with,
# dpkg-buildflags) in build-package/ (or the folder given) and runs
# `cpack -G DEB`. Prints the path of the .deb last; install it with
#   sudo apt install ./build-package/tivadex_1.0_amd64.deb
# Further arguments go to cmake (scripts/test-package.sh passes some).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# ccache (where installed) shares objects across clones and build folders.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$here}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
build=${1:-$here/build-package}
shift || true
"$here/scripts/install-deps.sh"
# Only the calculator is built: cpack then runs the install rules without
# building every other target first.
# The compiler and linker flags are Debian's own for its packages
# (dpkg-buildflags: hardening, the optimisation level), with every hardening
# feature on, as a package of Debian's would build.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags=$(dpkg-buildflags --get CXXFLAGS)
cppflags=$(dpkg-buildflags --get CPPFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  "-DCMAKE_CXX_FLAGS=$cppflags $cxxflags" \
  "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
  "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" --target tivadex
rm -f "$build"/tivadex_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tivadex_*.deb)
echo "$deb"
