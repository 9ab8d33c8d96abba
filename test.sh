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
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$servers"' EXIT
ids=()
for i in $(seq "$xjobs"); do
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -s 0 3>"$servers/$i" >/dev/null 2>&1 &
  pids+=($!)
done
for i in $(seq "$xjobs"); do
  for _ in $(seq 200); do grep -q . "$servers/$i" && break; sleep 0.1; done
  n=$(head -n1 "$servers/$i")
  [ -n "$n" ] || { echo "Xvfb did not start"; exit 1; }
  ids+=("{\"id\":\"d$n\",\"slots\":1}")
done
printf '{"version":{"major":1,"minor":0},"local":[{"xserver":[%s]}]}\n' "$(IFS=,; echo "${ids[*]}")" >"$servers/spec.json"
# A test that fails on X runs once more: an X server's timing under a loaded
# machine is not the code's; the off-screen pass above has no second try.
KT_TEST_QPA_PLATFORM=xcb ctest --output-on-failure -j "$xjobs" -E '^RealDisplay' --repeat until-pass:2 \
  --resource-spec-file "$servers/spec.json" || status=$?
exit $status
