#!/usr/bin/env bash
# Soak test: builds the game with AddressSanitizer + UndefinedBehaviorSanitizer and sends it
# random but valid input for the given number of minutes (default 10) across every screen.
# Fails on a crash, a sanitizer report, a hang (no frame for 5 s) or store files that no
# longer open afterwards. Usage: tools/soak.sh [minutes]; VOSTREL_SOAK_SEED repeats a run.
set -euo pipefail
cd "$(dirname "$0")/.."

MINUTES=${1:-10}
ASAN_BUILD=${ASAN_BUILD:-build-asan}
JOBS=${JOBS:-$(nproc)}

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

cmake -S . -B "$ASAN_BUILD" -DCMAKE_BUILD_TYPE=Debug -DVOSTREL_SANITIZE=ON -DVOSTREL_WERROR=ON
cmake --build "$ASAN_BUILD" -j"$JOBS" --target vostrel e2e_store_dump e2e_piece_positions

seconds=$(awk -v m="$MINUTES" 'BEGIN { printf "%d", m * 60 }')
exec python3 tests/e2e/run.py soak --seconds "$seconds" \
  --game "$ASAN_BUILD/bin/vostrel" \
  --dump "$ASAN_BUILD/bin/e2e_store_dump" \
  --plan "$ASAN_BUILD/bin/e2e_piece_positions"
