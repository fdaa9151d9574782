#!/usr/bin/env bash
# Builds the .deb from the build tree and checks its files and the dependencies it names.
#   deb_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/floodbite-deb.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "$(basename "$deb") Depends: $depends"
files="$(dpkg-deb -c "$deb")"
failures=0
for f in ./usr/bin/floodbite ./usr/lib/floodbite/floodbite-window.so ./usr/share/floodbite/settings.json ./usr/share/floodbite/demo/demo.scn \
         ./usr/share/applications/floodbite.desktop ./usr/share/icons/hicolor/256x256/apps/floodbite.png; do
  grep -qF " $f" <<< "$files" || { echo "FAIL: $f missing from the package"; failures=$((failures + 1)); }
done
for d in libsdl2 libbullet libc6 libstdc++6 fonts-dejavu-core; do
  grep -qF "$d" <<< "$depends" || { echo "FAIL: Depends does not name $d"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ]
