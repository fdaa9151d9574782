# scripts/screenshots, cut to two of its scripts, at 1920x1080. Included by CMakeLists.txt here
# (inside its FB_WINDOW block).
add_test(NAME window.screenshots_script
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/screenshots_test.sh $<TARGET_FILE:floodbite>
                 $<TARGET_FILE:shot_check> ${shots}/script)
set_tests_properties(window.screenshots_script PROPERTIES RUN_SERIAL TRUE TIMEOUT 180
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
