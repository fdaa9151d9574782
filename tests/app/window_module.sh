#!/usr/bin/env bash
# The window build is a module the executable opens only for a window run: a headless run maps no
# window, GL or sound library, and a window run refuses a module that is missing or not its own.
#   window_module.sh FLOODBITE
set -u
exe="$1"
work="$(mktemp -d "$(dirname "$exe")/window-module.XXXXXX")"
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

loaded="$(LD_DEBUG=files "$exe" --headless --frames 1 --save-dir "$work/save" 2>&1 >/dev/null \
          | grep -oE 'file=[^ ]+' | sort -u)"
grep -q 'libstdc++' <<< "$loaded" || fail "LD_DEBUG listed no libraries: $loaded"
if window_libs="$(grep -iE 'sdl|libgl|opengl|asound|pulse|x11|wayland|floodbite-window' <<< "$loaded")"; then
  fail "a headless run loaded $(tr '\n' ' ' <<< "$window_libs")"
fi
[ -f "$(dirname "$exe")/floodbite-window.so" ] || fail "no floodbite-window.so beside $exe"

# A copy of the executable alone, then with a module that is not the game's.
mkdir -p "$work/alone"
ln "$exe" "$work/alone/floodbite" 2>/dev/null || cp "$exe" "$work/alone/floodbite"
refused() {  # WHAT TEXT: a window run fails with status 2 and says TEXT
  local out status
  out="$(timeout 60 "$work/alone/floodbite" --offscreen --frames 1 --save-dir "$work/save" 2>&1)"
  status=$?
  [ "$status" -eq 2 ] && grep -qF -- "$2" <<< "$out" \
    || fail "$1: status $status (want 2), output: $(head -3 <<< "$out")"
}
refused "no module" "no floodbite-window.so beside the executable"
echo "not a library" > "$work/alone/floodbite-window.so"
refused "a text file as module" "cannot open a window"
cp "$(ldd "$exe" | awk '/libm\.so/{print $3}')" "$work/alone/floodbite-window.so"
refused "another library as module" "is not this build's window module"
[ "$failures" -eq 0 ] && echo "window module: headless loads none of it; missing and foreign modules refused"
[ "$failures" -eq 0 ]
