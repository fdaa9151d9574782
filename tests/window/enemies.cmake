# Enemy window checks: a target bus driving its loop under its health bar, a hunter lunging at
# the shark, and a bomb's blast, each told apart from the water behind it. Included by
# CMakeLists.txt here (inside its FB_WINDOW block).
function(enemies_shot name frames checks)
  add_test(NAME window.enemies_${name}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/screenshot_test.sh $<TARGET_FILE:floodbite>
                   $<TARGET_FILE:shot_check> ${shots}/enemies_${name}.png
                   "--scene scenes/enemies_look_${name}.json --frames ${frames}" "${checks}")
  set_tests_properties(window.enemies_${name} PROPERTIES
                       RUN_SERIAL TRUE ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endfunction()
# The bus and its bar against open water above the far street.
enemies_shot(target 90 "--label 440,300,300,200 --backdrop 900,30,250,60")
# The hunter over the shark against the same water.
enemies_shot(hunter 140 "--label 500,280,200,220 --backdrop 760,170,120,40")
# The blast against the water above it.
enemies_shot(bomb 95 "--label 540,380,200,140 --backdrop 820,40,200,60")
