# The physics benchmark; include(physics.cmake) from bench/CMakeLists.txt.
# It includes Bullet itself for the raw baseline, so it links Bullet directly as well.
if(NOT TARGET benchmark::benchmark_main)
  find_package(benchmark REQUIRED)
endif()
if(NOT TARGET PkgConfig::BULLET)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
endif()

add_executable(fb_physics_bench ${CMAKE_CURRENT_LIST_DIR}/PhysicsBench.cpp)
target_link_libraries(fb_physics_bench PRIVATE fb_physics PkgConfig::BULLET
                                               benchmark::benchmark_main)

# The game's physics through its components, against raw Bullet on the same bodies.
add_executable(fb_physics_scene_bench ${CMAKE_CURRENT_LIST_DIR}/PhysicsSceneBench.cpp)
target_link_libraries(fb_physics_scene_bench PRIVATE fb_platform)
target_link_libraries(fb_physics_scene_bench PRIVATE PkgConfig::BULLET benchmark::benchmark_main)
