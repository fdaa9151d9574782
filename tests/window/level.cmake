# Level window checks: a level in play with its HUD, the save-me offer, the pause menu and the
# completion panel, each drawn and told apart from the street behind it. Included by
# CMakeLists.txt here (inside its FB_WINDOW block).
function(level_shot name script frames checks)
  set(args "--scene scenes/play.json --frames ${frames}")
  if(script)
    set(args "${args} --script ${CMAKE_CURRENT_SOURCE_DIR}/${script}")
  endif()
  add_test(NAME window.level_${name}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/screenshot_test.sh $<TARGET_FILE:floodbite>
                   $<TARGET_FILE:shot_check> ${shots}/level_${name}.png "${args}" "${checks}")
  set_tests_properties(window.level_${name} PROPERTIES
                       RUN_SERIAL TRUE ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endfunction()
# The running clock against the street below it.
level_shot(play "" 200 "--label 540,14,200,44 --backdrop 420,300,120,40")
# The offer's title against the dimmed street.
level_shot(saveme level_saveme.scn 170 "--label 520,220,240,50 --backdrop 560,560,160,40")
level_shot(pause level_pause.scn 170 "--label 540,195,200,50 --backdrop 540,600,200,40")
level_shot(complete level_complete.scn 170 "--label 450,160,380,45 --backdrop 540,620,200,40")
