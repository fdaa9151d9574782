# Routine scheduler tests. Included from the tests' build by the lead; needs GTest and fb_routines.
add_executable(fb_routines_test ${CMAKE_CURRENT_LIST_DIR}/RoutineSchedulerTest.cpp)
target_link_libraries(fb_routines_test PRIVATE fb_routines GTest::gtest_main)
gtest_discover_tests(fb_routines_test)
