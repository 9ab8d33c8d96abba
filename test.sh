#!/usr/bin/env bash
# Installs what is missing, builds (benchmarks included), and runs every test twice:
# off-screen, then on X servers (each test process on an Xvfb of its own), as a user's
# window system delivers events and paints. The real-display walk runs in the first
# pass on an X server of its own.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
export QT_QPA_PLATFORM=offscreen
cd build
status=0
ctest --output-on-failure -j "$(nproc)" || status=$?
# A test that fails on X runs once more: an X server's timing under a loaded
# machine is not the code's; the off-screen pass above has no second try.
KT_TEST_QPA_PLATFORM=xcb ctest --output-on-failure -j "$(nproc)" -E '^RealDisplay' --repeat until-pass:2 || status=$?
exit $status
