#!/usr/bin/env bash
# Plays a window script under Xvfb on a fresh save; the script drives a virtual gamepad (`pad`)
# or touch fingers (`finger`) through SDL's own event path and checks what the game did.
#   device_test.sh FLOODBITE SCRIPT
set -u
exe="$1"; script="$2"
save="$(mktemp -d "${TMPDIR:-/tmp}/floodbite-device.XXXXXX")"
trap 'rm -rf "$save"' EXIT
run=("$exe" --script "$script" --save-dir "$save" --seed 1)
if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run > /dev/null || { echo "device_test: xvfb-run is missing (scripts/setup)"; exit 1; }
  exec xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"
fi
exec "${run[@]}"
