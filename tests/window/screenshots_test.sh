#!/usr/bin/env bash
# The screenshot script takes its pictures at 1920x1080, and they are drawn: the won end panel's
# title against its box, the garage's shark against the water above it.
#   screenshots_test.sh FLOODBITE SHOT_CHECK OUT_DIR
set -u
exe="$1"; check="$2"; out="$3"
root="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$out"
FLOODBITE="$exe" "$root/scripts/screenshots" "$out" --size 1920x1080 --only won,garage_reef_shark,garage_tiger_shark,garage_hammerhead,garage_great_white || exit 1
"$check" "$out/level_won.png" --label 690,248,540,45 --backdrop 570,630,90,60 || exit 1
"$check" "$out/garage_reef_shark.png" --label 705,540,600,120 --backdrop 840,225,240,60 || exit 1
for f in garage_tiger_shark garage_hammerhead garage_great_white; do
  "$check" "$out/$f.png" || exit 1
done
