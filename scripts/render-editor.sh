#!/usr/bin/env bash
# Builds the editor's bitmaps and render_editor in build/, then draws the editor at scale 1 into docs/editor.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --parallel "$(nproc)" --target render_editor vantorel_resources
mkdir -p "$root/docs"
"$root/build/tools/snapshot/render_editor" "$root/build/resources" "$root/docs/editor.png"
