#!/usr/bin/env bash
# Fresh machine to test results: packages, build, the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-packages.sh"
"$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)"
"$root/scripts/test-realtime.sh"
"$root/scripts/test-sanitizers.sh"
