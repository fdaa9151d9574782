# Content reload in the window: F5, an edit picked up by the watcher, and a broken edit that keeps
# the scene playing and shows the error.
add_test(NAME window.reload
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/reload_test.sh $<TARGET_FILE:floodbite>
                 $<TARGET_FILE:shot_check> ${FB_CONTENT_DIR} ${CMAKE_BINARY_DIR}/screenshots)
set_tests_properties(window.reload PROPERTIES RUN_SERIAL TRUE TIMEOUT 120
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
# The developer overlay's frame-time graph is drawn (its box stands out from the scene beside it).
add_test(NAME window.overlay_graph
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/screenshot_test.sh $<TARGET_FILE:floodbite>
                 $<TARGET_FILE:shot_check> ${CMAKE_BINARY_DIR}/screenshots/overlay_graph.png
                 "--script ${CMAKE_CURRENT_SOURCE_DIR}/overlay_graph.scn --frames 110"
                 "--label 20,80,356,104 --backdrop 500,560,300,60")
set_tests_properties(window.overlay_graph PROPERTIES RUN_SERIAL TRUE
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
