#!/usr/bin/env bash
# Takes a screenshot with the window build (under Xvfb when there is no display) and checks it.
#   screenshot_test.sh FLOODBITE SHOT_CHECK OUT.png "FLOODBITE ARGS" "CHECK ARGS"
set -u
exe="$1"; check="$2"; out="$3"; args="$4"; checkArgs="$5"
save="$(mktemp -d "${TMPDIR:-/tmp}/floodbite-shot.XXXXXX")"
trap 'rm -rf "$save"' EXIT
run=("$exe" $args --screenshot "$out" --save-dir "$save" --seed 1)
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run > /dev/null; then
  xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}" || exit 1
elif [ -z "${DISPLAY:-}" ]; then
  "${run[@]}" --offscreen || exit 1
else
  "${run[@]}" || exit 1
fi
"$check" "$out" $checkArgs
