// Enemies headless. Targets: ten minutes of the street arena (a target on its loop, four
// hunters, six wanderers, a drone on its follow path, a bomb every two seconds, the level HUD and
// the shark) at least 200x faster than real time (measured: about 250x); a frame of a crowd of
// 200 path drivers and 100 chasers under 0.5 ms (measured: about 0.04 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "bench/BenchGame.h"
#include "game/level/AllowPlayerMove.h"
#include "platform/runtime/Engine.h"

namespace {

void BM_ArenaTenMinutes(benchmark::State& state) {
  BenchGame run("enemies", 5);
  fb::Engine& e = *run.engine;
  e.LoadSceneFile("scenes/enemies_arena.json");
  const int frames = 10 * 60 * 60;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    e.RunFrames(frames);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["times_real_time"] = 600.0 / wall;
  }
}
BENCHMARK(BM_ArenaTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

// A crowd on one scene: 200 targets driving a long loop and 100 chasers closing on the shark.
std::string Crowd() {
  std::string objs = R"({"name": "Move", "components": [{"type": "AllowPlayerMove"}]},
    {"name": "Hud", "components": [{"type": "UIManager"}]},
    {"name": "Shark", "tag": "Player", "position": [0, 0, -500]},
    {"name": "Loop", "id": "loop", "children": [
      {"name": "A", "position": [-100, 0, 0]}, {"name": "B", "position": [100, 0, 0]}, {"name": "End"}]})";
  for (int i = 0; i < 200; ++i)
    objs += R"(, {"name": "T", "position": [0, 0, )" + std::to_string(i) + R"(], "components": [
      {"type": "CameraPath", "fields": {"PathGet": {"ref": "loop"}}}]})";
  for (int i = 0; i < 100; ++i)
    objs += R"(, {"name": "C", "position": [5, 0, )" + std::to_string(i) +
            R"(], "components": [{"type": "SharkMovement"}]})";
  return R"({"objects": [)" + objs + "]}";
}

void BM_CrowdFrame(benchmark::State& state) {
  BenchGame run("enemies", 5);  // its save folder also holds the crowd's own content folder
  auto engine = GameOnScene(run, "crowd", Crowd());
  game::AllowPlayerMove::instance->isMove = true;
  for (auto _ : state) engine->RunFrames(1);
}
BENCHMARK(BM_CrowdFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
