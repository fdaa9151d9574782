#!/usr/bin/env bash
# Plays one scenario headless on a fresh save folder, as a first start of the game would.
set -u
exe="$1"; script="$2"; shift 2
save="$(mktemp -d "${TMPDIR:-/tmp}/floodbite-scenario.XXXXXX")"
trap 'rm -rf "$save"' EXIT
"$exe" --headless --script "$script" --save-dir "$save" --seed 1 "$@"
