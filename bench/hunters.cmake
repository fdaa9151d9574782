# Hunters: the street with a number of hunters chasing the shark, and what one hunter costs.
if(NOT TARGET benchmark::benchmark)
  find_package(benchmark REQUIRED)
endif()
add_executable(fb_hunter_bench ${CMAKE_CURRENT_LIST_DIR}/HunterBench.cpp)
fb_link_game(fb_hunter_bench)
target_link_libraries(fb_hunter_bench PRIVATE fb_app benchmark::benchmark)
target_compile_definitions(fb_hunter_bench PRIVATE FB_CONTENT_DIR="${FB_CONTENT_DIR}")
target_include_directories(fb_hunter_bench PRIVATE ${CMAKE_SOURCE_DIR})
