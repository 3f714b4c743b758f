#!/usr/bin/env bash
# Fresh machine to installed plug-in: packages, build, bundle into ~/.vst3.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-packages.sh"
"$root/scripts/build.sh"
# A bundle left by an earlier version may hold files this one no longer has.
rm -rf "$HOME/.vst3/Vantorel.vst3"
cmake --install "$root/build" --prefix "$HOME/.vst3" >/dev/null
echo "Installed $HOME/.vst3/Vantorel.vst3"
