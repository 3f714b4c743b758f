#!/usr/bin/env bash
# Ardour, headless, must load the bundle, process with it, restore it from a saved session and
# render with it in time.
set -euo pipefail
bundle="$1"
here="$(cd "$(dirname "$0")" && pwd)"
lua=/usr/bin/ardour7-lua
scanner=/usr/lib/ardour7/ardour-vst3-scanner
for tool in "$lua" "$scanner"; do
  if [ ! -x "$tool" ]; then
    echo "SKIPPED: $tool is not installed (Debian package ardour)"
    exit 77
  fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Ardour keeps its settings and plug-in cache under HOME; none of the user's may leak in.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
unset VST3_PATH
mkdir -p "$HOME" "$work/vst3"
copy="$work/vst3/$(basename "$bundle")"
cp -r "$bundle" "$copy"
# Headless Ardour only reads the plug-in cache, which its scanner writes as the GUI's scan does.
# Ardour trusts a cache entry only if it is strictly newer (whole seconds) than the plug-in, and
# finds it by the bundle's absolute path.
find "$copy" -exec touch -d '1 minute ago' {} +
LD_LIBRARY_PATH=/usr/lib/ardour7 "$scanner" -q "$copy"

run() {
  local status=0 out
  out="$(timeout 60 "$lua" "$here/ardour_session.lua" "$1" "$work/vst3" "$work/$2" 2>&1)" || status=$?
  echo "$out"
  if [ "$status" -ne 0 ]; then
    echo "ardour7-lua ($1) exited with status $status"
    exit 1
  fi
  # Not anchored: Ardour's stderr, merged in, may run into the same line.
  grep -qF "ardour session: $1 passed" <<<"$out" || { echo "ardour7-lua ($1) stopped early"; exit 1; }
}
run create session
run reopen session
run render render
