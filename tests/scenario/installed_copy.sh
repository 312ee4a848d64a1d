#!/usr/bin/env bash
# An installed copy in a fresh prefix: the game, its files, its menu entry and icon land where
# desktops look, and the game started from there finds its own language files, not the build's.
# Usage: installed_copy.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/redline share/redline/assets/Resources/Languages/English.txt share/applications/redline.desktop \
         share/icons/hicolor/scalable/apps/redline.svg; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
grep -q '^Exec=redline$' "$prefix/share/applications/redline.desktop" || { echo "the menu entry does not start redline"; exit 1; }
"$prefix/bin/redline" --version | grep -q '^redline [0-9]' || { echo "--version says nothing"; exit 1; }
# Its own copy of the files: a changed caption in the installed English file is what it shows.
sed -i '4s/.*/TAP TO PLAY INSTALLED/' "$prefix/share/redline/assets/Resources/Languages/English.txt"
printf 'frames 3\nexpect ui.TapToPlayText.text == "TAP TO PLAY INSTALLED"\n' >"$prefix/script.txt"
(cd / && env -u REDLINE_ASSETS "$prefix/bin/redline" --headless --lang en --profile "$prefix/profile" \
  --script "$prefix/script.txt") || { echo "the installed copy did not read its own files"; exit 1; }
echo "ok: installed in $prefix"
