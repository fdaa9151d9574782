# The play scene's first load into a fresh game, and the peak memory of a process that only does that.
if(NOT TARGET benchmark::benchmark)
  find_package(benchmark REQUIRED)
endif()
add_executable(fb_scene_load_bench ${CMAKE_CURRENT_LIST_DIR}/SceneLoadBench.cpp)
fb_link_game(fb_scene_load_bench)
target_link_libraries(fb_scene_load_bench PRIVATE fb_app benchmark::benchmark)
target_compile_definitions(fb_scene_load_bench PRIVATE FB_CONTENT_DIR="${FB_CONTENT_DIR}")
target_include_directories(fb_scene_load_bench PRIVATE ${CMAKE_SOURCE_DIR})
