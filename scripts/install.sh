#!/usr/bin/env bash
# Fresh machine to installed plug-in: packages, build, bundle into ~/.vst3.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-packages.sh"
"$root/scripts/build.sh"
