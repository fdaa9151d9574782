# A window session recorded under Xvfb replays headless to the same trace hash.
add_test(NAME window.record_replay
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/replay_test.sh $<TARGET_FILE:floodbite>
                 ${CMAKE_CURRENT_SOURCE_DIR}/replay.scn)
set_tests_properties(window.record_replay PROPERTIES RUN_SERIAL TRUE TIMEOUT 240
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")

# A headless recording plays back in the window to the same trace hash.
add_test(NAME window.replay_in_window
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/replay_window_test.sh $<TARGET_FILE:floodbite>
                 ${CMAKE_CURRENT_SOURCE_DIR}/replay_headless.scn)
set_tests_properties(window.replay_in_window PROPERTIES RUN_SERIAL TRUE TIMEOUT 240
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
