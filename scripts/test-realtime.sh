#!/usr/bin/env bash
# The audio-path tests again, built with clang's RealtimeSanitizer: any
# allocation, lock or blocking call inside the plug-in's process() fails them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-rtsan"
CC=clang-22 CXX=clang++-22 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANTOREL_RTSAN=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target rtsan_live_tests shell_processing_tests shell_state_tests shell_fuzz_tests
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" -L realtime
