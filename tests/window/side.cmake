# Bus stop window check: the bus parked in the first stop's bay with its passengers walking to the
# door, seen across the pavement; the dark passengers must stand out from the pale pavement.
# Included by CMakeLists.txt here (inside its FB_WINDOW block).
add_test(NAME window.side_busstop_screenshot
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/screenshot_test.sh $<TARGET_FILE:floodbite>
                 $<TARGET_FILE:shot_check> ${shots}/side_busstop.png
                 "--scene scenes/side_busstop.json --script ${CMAKE_CURRENT_SOURCE_DIR}/side_busstop.scn --frames 660"
                 "--label 770,410,270,100 --backdrop 380,590,140,40")
set_tests_properties(window.side_busstop_screenshot PROPERTIES
                     RUN_SERIAL TRUE ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
