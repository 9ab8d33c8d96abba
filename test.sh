#!/usr/bin/env bash
# Installs what is missing, builds (benchmarks included), and runs every test headless
# (the real-display walk on an X server of its own).
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j "$(nproc)"
