#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs the Debian packages that are missing
# (no package manager call when all are there) and builds into build/.
# `./setup.sh --packages-only EXTRA...` installs the packages and EXTRA, without building
# (sanitize.sh uses it for clang).
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ cmake ninja-build ccache pkg-config qt6-base-dev libpugixml-dev libssl-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-liberation
          libxlsxwriter-dev libfreexl-dev libzip-dev mdbtools-dev poppler-utils smitools
          xvfb xauth libx11-dev libxtst-dev openbox)
PACKAGES_ONLY=0
if [ "${1:-}" = "--packages-only" ]; then
  PACKAGES_ONLY=1
  shift
  PACKAGES+=("$@")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq || true
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "$PACKAGES_ONLY" -eq 1 ] && exit 0

if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build
