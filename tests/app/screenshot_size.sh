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
  # The game's own status, not xvfb-run's: its clean-up can fail when many servers come and go.
  out="$(timeout 120 xvfb-run -a -s "-screen 0 $1x24" sh -c \
         '"$0" --screenshot "$1" --size "$2" --frames 3 --save-dir "$3" 2>&1; echo "status=$?"' \
         "$exe" "$work/x.png" "$2" "$work/save" 2>&1)"
  status="$(sed -n 's/^status=//p' <<< "$out" | tail -1)"; status="${status:-none}"
  [ "$status" -eq "$3" ] && grep -qF -- "$4" <<< "$out" ||
    { echo "FAIL: $2 on $1: status $status (want $3): $(tail -2 <<< "$out")"; failures=$((failures + 1)); }
}
shot 1280x720 1920x1080 2 "the screenshot is 1280x720, not the 1920x1080 asked for"
shot 1920x1080 1600x900 0 "screenshot saved"
exit $((failures > 0))
