#!/usr/bin/env bash
# The test suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer (g++): any bad
# memory access, leak or undefined behaviour fails the test that caused it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-asan"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANTOREL_SANITIZE=ON -DVANTOREL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
# The system's libraries have no frame pointers: only the slow unwinder gives the whole stack of an
# allocation, which the suppressions match.
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0"
export LSAN_OPTIONS="suppressions=$root/tests/leak-suppressions.txt"
export UBSAN_OPTIONS="print_stacktrace=1"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)"
