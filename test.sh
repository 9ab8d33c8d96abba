#!/usr/bin/env bash
# Installs what is missing, builds (benchmarks included), and runs every test twice:
# off-screen, then on X servers, as a user's window system delivers events and paints.
# The real-display walk runs in the first pass on an X server of its own.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
export QT_QPA_PLATFORM=offscreen
cd build
jobs=$(nproc)
status=0
ctest --output-on-failure -j "$jobs" || status=$?

# The X pass: one Xvfb per ctest slot, started once. ctest hands each test one
# server it holds alone (the resource "xserver"), and the test starts by putting
# the server back to the state a fresh one has (tests/support/x_server.h).
# A test on X spends part of its time waiting for its server, so the pass
# keeps two tests per core running.
xjobs=$((2 * jobs))
servers=$(mktemp -d)
x_server_pids=()
trap 'kill "${x_server_pids[@]}" 2>/dev/null || true; rm -rf "$servers"' EXIT
. ../tests/support/x_servers.sh
start_x_servers "$xjobs" "$servers" || exit 1
# A test that fails on X runs once more, for the X server's own hiccups; no
# test may need it (tests wait for what they check: ./stress.sh runs the
# passes on two loaded cores with no second try). The off-screen pass above
# has no second try.
KT_TEST_QPA_PLATFORM=xcb ctest --output-on-failure -j "$xjobs" -E '^RealDisplay' --repeat until-pass:2 \
  --resource-spec-file "$servers/spec.json" || status=$?
exit $status
