# The living water: a frame of many fish schools, debris and bubble columns, in sight and culled.
if(NOT TARGET benchmark::benchmark)
  find_package(benchmark REQUIRED)
endif()
add_executable(fb_water_bench ${CMAKE_CURRENT_LIST_DIR}/WaterLifeBench.cpp)
fb_link_game(fb_water_bench)
target_link_libraries(fb_water_bench PRIVATE fb_app benchmark::benchmark_main)
target_compile_definitions(fb_water_bench PRIVATE FB_CONTENT_DIR="${FB_CONTENT_DIR}")
target_include_directories(fb_water_bench PRIVATE ${CMAKE_SOURCE_DIR})
