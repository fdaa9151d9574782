add_executable(spawn_bench SpawnBench.cpp)
target_link_libraries(spawn_bench PRIVATE fb_platform)
target_link_libraries(spawn_bench PRIVATE benchmark::benchmark)
