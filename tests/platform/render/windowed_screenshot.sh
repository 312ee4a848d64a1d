#!/usr/bin/env bash
# The game's own window: `redline --demo --frames N --screenshot FILE` writes a PNG of the frame.
# Usage: windowed_screenshot.sh REDLINE OUT.png   (exit 77: no display here, skipped)
set -u
redline=$1 out=$2
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no display: skipped (scripts/test runs this under xvfb-run)"
  exit 77
fi
rm -f "$out"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
"$redline" --demo --frames 5 --screenshot "$out" --profile "$profile" || { echo "redline failed ($?)"; exit 1; }
signature=$(head -c 8 "$out" | od -An -tx1 | tr -d ' \n')
if [ "$signature" != "89504e470d0a1a0a" ]; then
  echo "not a PNG: $out ($signature)"
  exit 1
fi
echo "ok: $out"
