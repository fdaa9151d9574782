# Fails when a file under GAME_DIR includes a platform header that is not in the game-facing list
# FACADE (platform/game-facing.txt: one header a line, '#' comments). Writes STAMP when everything
# is in order. Run with cmake -P.
include(${CMAKE_CURRENT_LIST_DIR}/GameFacing.cmake)
fb_read_game_facing("${FACADE}" allowed)

file(GLOB_RECURSE sources "${GAME_DIR}/*.h" "${GAME_DIR}/*.cpp")
set(bad "")
foreach(f ${sources})
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]platform/")
  foreach(line ${lines})
    string(REGEX MATCH "platform/[^\">]+" header "${line}")
    list(FIND allowed "${header}" at)
    if(at EQUAL -1)
      file(RELATIVE_PATH rel "${GAME_DIR}/.." "${f}")
      string(APPEND bad "\n  ${rel}: ${header}")
    endif()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "game code includes engine internals (game-facing headers are listed in "
                      "platform/game-facing.txt):${bad}")
endif()
if(STAMP)
  file(WRITE "${STAMP}" "")
endif()
