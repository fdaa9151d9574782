# Level play: every shipped level played headless for ten minutes of game time, each in a
# fresh process, with the physics system's time against Bullet's own step.
if(NOT TARGET benchmark::benchmark)
  find_package(benchmark REQUIRED)
endif()
add_executable(fb_level_bench ${CMAKE_CURRENT_LIST_DIR}/LevelBench.cpp)
fb_link_game(fb_level_bench)
target_link_libraries(fb_level_bench PRIVATE fb_app benchmark::benchmark)
target_compile_definitions(fb_level_bench PRIVATE FB_CONTENT_DIR="${FB_CONTENT_DIR}")
target_include_directories(fb_level_bench PRIVATE ${CMAKE_SOURCE_DIR})
