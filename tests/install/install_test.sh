#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix, hides every other content folder
# and plays the demo from the installed copy.
#   install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/floodbite-install.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/data"
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME"

cmake --install "$build" --prefix "$work/first" > /dev/null
mv "$work/first" "$work/moved"
p="$work/moved"
for f in bin/floodbite lib/floodbite/floodbite-window.so share/floodbite/settings.json share/floodbite/demo/demo.scn \
         share/applications/floodbite.desktop share/icons/hicolor/256x256/apps/floodbite.png; do
  [ -e "$p/$f" ] || { echo "FAIL: $f not installed"; exit 1; }
done
# Shipped without debug sections (FB_INSTALL_STRIP): a tenth of the build tree's size.
if LC_ALL=C readelf -S "$p/bin/floodbite" | grep -q '\.debug_'; then echo "FAIL: bin/floodbite is not stripped"; exit 1; fi
grep -qx 'Exec=floodbite' "$p/share/applications/floodbite.desktop" || { echo "FAIL: desktop entry"; exit 1; }
head -c 8 "$p/share/icons/hicolor/256x256/apps/floodbite.png" | od -An -c | grep -q 'P   N   G' \
  || { echo "FAIL: icon is not a PNG"; exit 1; }

# Only the installed copy carries this line, so the transcript proves where the content came from.
sed -i '1a say "Played from the installed copy."' "$p/share/floodbite/demo/demo.scn"
cd "$work"
status=0
# The whole session: a minute in a sanitizer build on a busy machine is not a hang.
out="$(FLOODBITE_CONTENT="$work/nowhere" timeout 300 "$p/bin/floodbite" demo 2>&1)" || status=$?
if [ "$status" -ne 0 ] || ! grep -qF "Played from the installed copy." <<< "$out" \
   || ! grep -qF "demo finished" <<< "$out"; then
  echo "FAIL: installed demo exited $status:"; sed 's/^/    /' <<< "$out" | tail -20
  exit 1
fi
# The moved copy finds its window module: an offscreen window run needs no display. (The GL driver
# stack leaks at exit on its own, as in the window checks.)
status=0
out="$(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" timeout 60 "$p/bin/floodbite" --offscreen --frames 2 --save-dir "$work/saves" 2>&1)" || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: installed window run exited $status:"; sed 's/^/    /' <<< "$out" | tail -20
  exit 1
fi
echo "installed demo played from $p"
