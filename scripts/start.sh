#!/usr/bin/env bash
# Installs what is missing, builds Tivadex and starts it. Without a display
# the calculator runs under Xvfb and a screenshot of its window is written to
# the path printed at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# ccache (where installed) shares objects across clones and build folders.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$here}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
"$here/scripts/install-deps.sh"
# The programs alone: no tests.
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$here/build" -j"$(nproc)" --target tivadex tivadex-setup tivadex_data
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$here/build/tivadex"
fi
shot=${TIVADEX_SCREENSHOT:-$here/build/tivadex-screenshot.png}
"$here/scripts/run-headless.sh" "$here/build/tivadex" "$shot"
echo "No display: Tivadex ran under Xvfb; screenshot of its window: $shot"
