# Real X events under Xvfb (xdotool): clicks and quick key taps reach the game as a player's do.
add_test(NAME window.real_input
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/input_test.sh $<TARGET_FILE:floodbite>
                 ${CMAKE_CURRENT_SOURCE_DIR}/real_input.scn)
set_tests_properties(window.real_input PROPERTIES RUN_SERIAL TRUE TIMEOUT 240
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")

# Screenshots that were not taken fail.
add_test(NAME window.screenshot_errors
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/screenshot_errors.sh $<TARGET_FILE:floodbite>)
set_tests_properties(window.screenshot_errors PROPERTIES RUN_SERIAL TRUE
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
