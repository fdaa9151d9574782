# The window's remembered place is fitted to the screen for the size it opens at.
add_test(NAME window.place_fitted COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/place_test.sh $<TARGET_FILE:floodbite>)
set_tests_properties(window.place_fitted PROPERTIES RUN_SERIAL TRUE TIMEOUT 120
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
