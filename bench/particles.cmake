# Particles: the cost of one particle stepped headless, and of gathering it for the window.
if(NOT TARGET benchmark::benchmark)
  find_package(benchmark REQUIRED)
endif()
add_executable(fb_particles_bench ${CMAKE_CURRENT_LIST_DIR}/ParticlesBench.cpp)
target_link_libraries(fb_particles_bench PRIVATE fb_platform benchmark::benchmark_main)
target_include_directories(fb_particles_bench PRIVATE ${CMAKE_SOURCE_DIR})
