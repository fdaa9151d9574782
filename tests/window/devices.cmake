# A gamepad and touch fingers play the game in the window, through SDL's device events: a virtual
# controller walks from the consent to a level and plays it; fingers tap the menu and steer with
# one thumb while another holds the boost. Included by CMakeLists.txt here (inside FB_WINDOW).
foreach(device gamepad touch)
  add_test(NAME window.${device}_plays
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/device_test.sh $<TARGET_FILE:floodbite>
                   ${CMAKE_CURRENT_SOURCE_DIR}/${device}_plays.scn)
  set_tests_properties(window.${device}_plays PROPERTIES RUN_SERIAL TRUE TIMEOUT 120
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endforeach()
