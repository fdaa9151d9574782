# The way to the goal in a hunt, a checkpoint level and the bus stop, turned away from it.
# Included by CMakeLists.txt here (inside its FB_WINDOW block).
add_test(NAME window.way_screenshots
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/way_test.sh $<TARGET_FILE:floodbite>
                 $<TARGET_FILE:shot_check> ${shots}/way)
set_tests_properties(window.way_screenshots PROPERTIES RUN_SERIAL TRUE TIMEOUT 180
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
