#!/usr/bin/env bash
# A screenshot has the size asked for, or the run fails and says why: on a display smaller than
# --size the window cannot be that big.
#   screenshot_size.sh FLOODBITE
set -u
exe="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/floodbite-shot.XXXXXX")"
trap 'rm -rf "$work"' EXIT
command -v xvfb-run > /dev/null || { echo "no xvfb-run: skipped"; exit 0; }
failures=0
shot() {  # SCREEN SIZE STATUS TEXT
  local out status
  out="$(timeout 120 xvfb-run -a -s "-screen 0 $1x24" "$exe" --screenshot "$work/x.png" \
         --size "$2" --frames 3 --save-dir "$work/save" 2>&1)"; status=$?
  [ "$status" -eq "$3" ] && grep -qF -- "$4" <<< "$out" ||
    { echo "FAIL: $2 on $1: status $status (want $3): $(tail -2 <<< "$out")"; failures=$((failures + 1)); }
}
shot 1280x720 1920x1080 2 "the screenshot is 1280x720, not the 1920x1080 asked for"
shot 1920x1080 1600x900 0 "screenshot saved"
exit $((failures > 0))
