#!/usr/bin/env bash
# Installs the Debian packages Tivadex needs to build and run, and with
# --tests also what its tests need.
# Only packages that are missing are installed, so a second run is quick.
set -euo pipefail
# What building and running the two programs needs.
pkgs=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins libcups2-dev
  libxcb1-dev libxcb-xkb-dev
  fonts-liberation
  # start.sh runs the calculator under Xvfb where there is no display.
  xvfb xauth imagemagick
  # package.sh: Debian's build flags, the package's library dependencies.
  dpkg-dev file
)
# What the tests need besides (scripts/test.sh asks for them).
if [ "${1:-}" = --tests ]; then
  pkgs+=(
    googletest libgtest-dev libgmock-dev
    x11-apps x11-utils x11-xserver-utils openbox xdotool strace
    weston qt6-wayland
    desktop-file-utils poppler-utils locales
    dbus-daemon dbus-bin at-spi2-core python3-gi gir1.2-atspi-2.0
    # Many desktops have it: a program started on X without a session bus then
    # gets one launched for it, which outlives the program. The tests must
    # pass with it there.
    dbus-x11
    # The screen reader whose speech the tests read, and its speech server.
    orca speech-dispatcher
    # bench_firstframe (built by test-package.sh's check that the
    # benchmarks install nothing) watches windows through X Damage.
    libxcb-damage0-dev
    cups-daemon cups-client
    lintian appstream
    clang libclang-rt-14-dev
  )
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
