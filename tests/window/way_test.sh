#!/usr/bin/env bash
# The way in the three kinds of level: each script turns the shark away from its goal and takes
# its pictures (arrow ahead, side-on and behind, with the edge marker); each picture is drawn.
#   way_test.sh FLOODBITE SHOT_CHECK OUT_DIR
set -u
exe="$1"; check="$2"; out="$3"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
save="$(mktemp -d "${TMPDIR:-/tmp}/floodbite-way.XXXXXX")"
trap 'rm -rf "$save"' EXIT
for s in way_hunt way_checkpoints way_bus_stop; do
  rm -rf "$save"/*
  run=("$exe" --script "$here/$s.scn" --save-dir "$save" --seed 1)
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run > /dev/null; then
    xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}" || exit 1
  elif [ -z "${DISPLAY:-}" ]; then
    "${run[@]}" --offscreen || exit 1
  else
    "${run[@]}" || exit 1
  fi
done
for f in way_hunt_ahead way_hunt_side way_hunt_behind way_gates_ahead way_gates_side \
         way_gates_behind way_bus_ahead way_bus_side way_bus_behind; do
  "$check" "$out/$f.png" || exit 1
done
