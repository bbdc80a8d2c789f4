#!/usr/bin/env bash
# Builds the game twice, plainly and with AddressSanitizer + UndefinedBehaviorSanitizer,
# and runs the whole test suite in both builds. Any failure or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${BUILD:-build}
ASAN_BUILD=${ASAN_BUILD:-build-asan}
JOBS=${JOBS:-$(nproc)}

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOSTREL_WERROR=ON
cmake --build "$BUILD" -j"$JOBS"
(cd "$BUILD" && ctest --output-on-failure -j"$JOBS")

cmake -S . -B "$ASAN_BUILD" -DCMAKE_BUILD_TYPE=Debug -DVOSTREL_SANITIZE=ON -DVOSTREL_WERROR=ON
cmake --build "$ASAN_BUILD" -j"$JOBS"
(cd "$ASAN_BUILD" && ctest --output-on-failure -j"$JOBS")
