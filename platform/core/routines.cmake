# Routines (C++20 coroutines). Included from platform/core's build by the lead.
add_library(fb_routines STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Routine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoutineScheduler.cpp)
target_compile_features(fb_routines PUBLIC cxx_std_20)
