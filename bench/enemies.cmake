# Enemies: the street arena headless for ten minutes of game time, and a frame of a large crowd of
# path drivers and chasers.
if(NOT TARGET benchmark::benchmark)
  find_package(benchmark REQUIRED)
endif()
add_executable(fb_enemies_bench ${CMAKE_CURRENT_LIST_DIR}/EnemiesBench.cpp)
fb_link_game(fb_enemies_bench)
target_link_libraries(fb_enemies_bench PRIVATE fb_app benchmark::benchmark_main)
target_compile_definitions(fb_enemies_bench PRIVATE FB_CONTENT_DIR="${FB_CONTENT_DIR}")
target_include_directories(fb_enemies_bench PRIVATE ${CMAKE_SOURCE_DIR})
