add_executable(spawn_bench SpawnBench.cpp)
fb_link_game(spawn_bench)
target_link_libraries(spawn_bench PRIVATE benchmark::benchmark)
