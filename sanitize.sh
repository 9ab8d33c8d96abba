#!/usr/bin/env bash
# Builds the whole program and its tests with clang's AddressSanitizer,
# UndefinedBehaviorSanitizer (no recovery) and LeakSanitizer into build-asan/ and runs
# every test there. Arguments go to ctest (e.g. -R test_controls_tree).
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh --packages-only clang libclang-rt-14-dev

# the build runs the test programs too (to list their tests), so the options apply there
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"

if [ ! -f build-asan/build.ninja ]; then
  # -O1 keeps the build and the run quick enough while the reports keep their lines
  cmake -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKT_SANITIZE=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g"
fi
cmake --build build-asan -j "${KT_JOBS:-$(nproc)}"

cd build-asan
# clang 14's LeakSanitizer crashes at exit walking a thread's dynamic TLS that the
# system's printing support left behind after unloading a library (a fault of the
# runtime, not of the test). The test that prints on the system's printer therefore
# runs on its own with TLS not scanned: that only adds reports (objects kept by TLS
# look leaked), so the printing libraries' thread-local caches are suppressed there. GLib
# is built without frame pointers: that run unwinds allocations the slow way, so that
# the suppressions see GLib's own frames rather than a stack cut off at g_malloc.
SYSTEM_PRINTER_TESTS='PrintOnThePrinterMakesAPdfOfItsPages'
if [ $# -gt 0 ]; then
  ctest --output-on-failure -j "${KT_JOBS:-$(nproc)}" --timeout 600 "$@"
else
  status=0
  ctest --output-on-failure -j "${KT_JOBS:-$(nproc)}" --timeout 600 -E "$SYSTEM_PRINTER_TESTS" || status=$?
  ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0" LSAN_OPTIONS="use_tls=0:suppressions=$PWD/../tests/sanitizers/lsan_printing.supp:print_suppressions=0" \
    ctest --output-on-failure --timeout 600 -R "$SYSTEM_PRINTER_TESTS" || status=$?
  exit $status
fi
