#!/usr/bin/env bash
# Ardour's VST3 scanner must find the class "Vantorel" by "Kelderan" in the bundle.
set -euo pipefail
bundle="$1"
scanner=/usr/lib/ardour7/ardour-vst3-scanner
if [ ! -x "$scanner" ]; then
  echo "SKIPPED: $scanner is not installed (Debian package ardour)"
  exit 77
fi
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
out="$(HOME="$home" LD_LIBRARY_PATH=/usr/lib/ardour7 "$scanner" -f -v "$bundle" 2>&1)"
echo "$out"
grep -q 'name="Vantorel" vendor="Kelderan"' <<<"$out"
