# Menu scene window checks: the main panel, the mission types with their locks, the level panel,
# the garage with a shark on show and the keyboard focus, each drawn and told apart from its
# background. Included by CMakeLists.txt here (inside its FB_WINDOW block).
set(menus_scene "--scene scenes/menu.json --frames 30")
function(menus_shot name script checks)
  set(args "${menus_scene}")
  if(script)
    set(args "${args} --script ${CMAKE_CURRENT_SOURCE_DIR}/${script}")
  endif()
  add_test(NAME window.menus_${name}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/screenshot_test.sh $<TARGET_FILE:floodbite>
                   $<TARGET_FILE:shot_check> ${shots}/menus_${name}.png "${args}" "${checks}")
  set_tests_properties(window.menus_${name} PROPERTIES
                       RUN_SERIAL TRUE ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endfunction()
# The play button against the street beside it.
menus_shot(main "" "--label 490,250,300,80 --backdrop 60,420,200,40")
# A buy button on a locked card against the panel's plain background.
menus_shot(types menus_types.scn "--label 490,170,118,50 --backdrop 560,88,400,24")
# The open first level against a locked one.
menus_shot(levels menus_levels.scn "--label 60,190,150,110 --backdrop 400,640,600,40")
# The shark's body against the open water above it.
menus_shot(garage menus_garage.scn "--label 470,360,400,80 --backdrop 560,150,160,40")
# The focus frame's top edge around the play button against the title's empty band.
menus_shot(focus menus_focus.scn "--label 484,243,312,5 --backdrop 484,215,312,5")
