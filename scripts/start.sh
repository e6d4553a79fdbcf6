#!/usr/bin/env bash
# Installs what is missing, builds Tivadex and starts it. Without a display
# the calculator runs under Xvfb and a screenshot of its window is written to
# the path printed at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$here/build"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$here/build/tivadex"
fi
shot=${TIVADEX_SCREENSHOT:-$here/build/tivadex-screenshot.png}
"$here/scripts/run-headless.sh" "$here/build/tivadex" "$shot"
echo "No display: Tivadex ran under Xvfb; screenshot of its window: $shot"
