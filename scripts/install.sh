#!/usr/bin/env bash
# Fresh machine to installed plug-in: packages, build, bundle into ~/.vst3.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-packages.sh"
"$root/scripts/build.sh"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Vantorel.vst3"
cp -r "$root/build/Vantorel.vst3" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Vantorel.vst3"
