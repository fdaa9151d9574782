#!/usr/bin/env bash
# Saves edited by hand to the ends of the 32-bit range: each case is the keys the save holds and a
# script the game must pass with them. Run by the sanitizer build as well, where arithmetic that
# overflows on those values is reported ("runtime error") and fails the case.
#   edited_saves.sh FLOODBITE
set -u
exe="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/floodbite-edited.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0

# case NAME "KEY VALUE..." SCRIPT
case_() {
  local name="$1" keys="$2" script="$3" dir="$work/$1" out status
  mkdir -p "$dir"
  set -- $keys
  while [ $# -ge 2 ]; do
    "$exe" save set "$1" "$2" --save-dir "$dir" > /dev/null || { echo "FAIL: $name: save set $1 $2"; failures=$((failures + 1)); return; }
    shift 2
  done
  printf "$script" > "$work/$name.scn"
  out="$(timeout 120 "$exe" --headless --seed 1 --save-dir "$dir" --script "$work/$name.scn" 2>&1)"; status=$?
  if [ "$status" -ne 0 ] || grep -q "runtime error" <<< "$out"; then
    echo "FAIL: $name -> status $status:"
    sed 's/^/    /' <<< "$out" | grep -v "^    floodbite: audio" | head -12
    failures=$((failures + 1))
  fi
}

# The lowest unlock limit opens nothing, rather than wrapping round to open every level.
case_ levels_max_min "Privacy 1 Key_Level_TypeOverAll 1 Key_Levels_Max[1] -2147483648" \
'wait until scene 1 within 10s
click Menu/Canvas/MainPanel/MissionTypes
click Menu/Canvas/ModePanel/Types/Type1
expect Menu/Canvas/LevelsPanel/Levels/Level2:Button.interactable == false
expect Menu/Canvas/LevelsPanel/Levels/Level10:Button.interactable == false
'
# Next from the highest level stays there instead of saving the lowest.
case_ loop_max "Privacy 1 Key_Loading 2 Key_LevelType 2 Key_Loop 2147483647 Key_Levels[2] 3 Key_Time 1 Key_Timer 170" \
'wait until scene 2 within 10s
call LevelContrller.OnLevelComplete
wait until active LevelSystems/Canvas/End within 2s
click LevelSystems/Canvas/End/Box/Won/Next
expect pref Key_Loop == 2147483647
'
# The wallet swinging from one end of the range to the other is counted, not overflowed.
case_ wallet_swing "Privacy 1 Key_CashtOTAL -2147483648" \
'wait until scene 1 within 10s
set pref Key_CashtOTAL 2147483647
wait 2 frames
set pref Key_CashtOTAL -2147483648
wait 2 frames
'

[ "$failures" -eq 0 ] && echo "edited saves: every case as expected"
exit $((failures > 0))
