#!/bin/bash
# A remembered place that fits the saved size but not the size asked for now is moved so the whole
# window is on the screen; a place that fits is kept. Usage: place_test.sh FLOODBITE
set -u
game=$1
check() {  # SAVED_SETTINGS ARGS EXPECTED_X EXPECTED_Y
  local d; d=$(mktemp -d)
  echo "$1" > "$d/settings.json"
  printf 'wait 20 frames\nquit\n' > "$d/run.scn"
  # shellcheck disable=SC2086
  xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --save-dir "$d" --script "$d/run.scn" $2 \
    >/dev/null 2>&1 || { echo "run failed: $2"; exit 1; }
  local x y
  x=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1])).get('x'))" "$d/settings.json")
  y=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1])).get('y'))" "$d/settings.json")
  [ "$x" = "$3" ] && [ "$y" = "$4" ] || { echo "placed at $x,$y, expected $3,$4 ($1 $2)"; exit 1; }
  rm -rf "$d"
}
check '{"width":1280,"height":720,"x":320,"y":180}' "--size 1920x1080" 0 0
check '{"width":1280,"height":720,"x":900,"y":500}' "" 640 360
check '{"width":1280,"height":720,"x":100,"y":50}' "" 100 50
echo ok
