#!/usr/bin/env bash
# Runs the tests as a loaded two-core CI machine would, with no second try, to find
# tests that depend on timing:
#   ./stress.sh [PASSES] [CTEST_REGEX]
# Builds as ./test.sh does (./setup.sh), then, on the last two cores this shell may use
# with two busy loops beside them, runs PASSES times (default 3) the off-screen pass
# (ctest -j 2) and the X pass as test.sh runs it (one Xvfb per ctest slot, -j 4), each
# without --repeat. Prints every test that failed with its pass; exit status 1 when any
# did. CTEST_REGEX (ctest -R) narrows it, for example to repeat a suspect 20 times.
set -uo pipefail
cd "$(dirname "$0")"
passes=${1:-3}
regex=${2:-}
./setup.sh >/dev/null || exit 2
cpus=$(python3 -c "import os; c=sorted(os.sched_getaffinity(0)); print(','.join(map(str,c[-2:])))")
work=$(mktemp -d)
x_server_pids=()
busy=()
trap 'kill "${busy[@]}" "${x_server_pids[@]}" 2>/dev/null; rm -rf "$work"' EXIT
for _ in 1 2; do
  taskset -c "$cpus" sh -c 'while :; do :; done' &
  busy+=($!)
done
. tests/support/x_servers.sh
start_x_servers 4 "$work" taskset -c "$cpus" || exit 2
sel=()
[ -n "$regex" ] && sel=(-R "$regex")
failed=0
cd build
for p in $(seq "$passes"); do
  for mode in off-screen X; do
    if [ "$mode" = X ]; then
      out=$(QT_QPA_PLATFORM=offscreen KT_TEST_QPA_PLATFORM=xcb taskset -c "$cpus" \
        ctest -j 4 -E '^RealDisplay' "${sel[@]}" --resource-spec-file "$work/spec.json" 2>&1)
    else
      out=$(QT_QPA_PLATFORM=offscreen taskset -c "$cpus" ctest -j 2 "${sel[@]}" 2>&1)
    fi
    echo "pass $p, $mode: $(echo "$out" | grep -E 'tests passed' | tail -1)"
    bad=$(echo "$out" | grep -E '^\s+[0-9]+ - .*\(' | sed 's/^\s*/    /')
    [ -n "$bad" ] && { echo "$bad"; failed=1; }
  done
done
exit $failed
