# The player's shark: boosting after a target with its bubble trail behind the chase camera, and
# biting a car seen from the side with its jaw open.
if(FB_WINDOW)
  add_test(NAME window.player_chase_screenshot
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/screenshot_test.sh $<TARGET_FILE:floodbite>
                   $<TARGET_FILE:shot_check> ${shots}/player_chase.png
                   "--scene scenes/player_arena.json --script ${CMAKE_CURRENT_SOURCE_DIR}/player_chase.scn --frames 50"
                   "--label 600,480,180,90 --backdrop 330,600,100,100")
  add_test(NAME window.player_bite_screenshot
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/screenshot_test.sh $<TARGET_FILE:floodbite>
                   $<TARGET_FILE:shot_check> ${shots}/player_bite.png
                   "--scene scenes/player_bite.json --frames 13"
                   "--label 480,390,130,70 --backdrop 0,500,300,120")
  set_tests_properties(window.player_chase_screenshot window.player_bite_screenshot PROPERTIES
                       RUN_SERIAL TRUE ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
