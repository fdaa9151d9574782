// Hunters in a level: loop 13 with n more hunters (the ten kinds in turn) chasing the shark as it
// circles, played headless for two minutes of game time. Each hunter moves its body box, a
// collider without a body, every step, and the crowd on the shark sits in its sweeps. Targets: a
// hunter costs at most 3 us a frame (the 20-hunter frame less the empty street's, over 20), and
// 20 hunters run above 300x real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "bench/BenchGame.h"
#include "game/core/StringKeys.h"
#include "game/enemies/EnemyDemageHandler.h"
#include "game/level/LevelContrller.h"
#include "game/level/PlayModeSelector.h"
#include "game/level/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/InputState.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/ValueBar.h"

namespace {

using game::StringKeys;

const char* const kKinds[] = {"crocodile", "trex",    "raptor", "wolf",      "bear",
                              "tiger",     "gorilla", "orca",   "barracuda", "piranha"};

std::map<int, double> g_usPerFrame;

void BM_Hunters(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  BenchGame run("hunters", 7);
  fb::Engine& e = *run.engine;
  fb::PhysicsSystem& physics = fb::InstallPhysics(e);
  // The busiest loop level, untimed to the player (its clock far off) and the shark unhurt.
  e.prefs().SetInt(StringKeys::Key_Loop, 13);
  e.prefs().SetInt(game::PlayModeSelector::kChallengeKey, 0);
  e.prefs().SetInt(StringKeys::Key_Time, 1);
  e.prefs().SetInt(StringKeys::Key_Timer, 100000);
  e.RequestScene(2);
  e.RunFrames(1);
  if (game::UIManager::instance && game::UIManager::instance->PlayerHealth)
    game::UIManager::instance->PlayerHealth->SetCurrentValue(1 << 30);
  if (game::LevelContrller::instance) game::LevelContrller::instance->TotalkILL = 1 << 30;
  fb::GameObject* shark = fb::GameObject::FindWithTag("Player");
  if (!shark) {
    state.SkipWithError("the level has no shark");
    return;
  }
  const fb::Vec3 at = shark->transform().position();
  for (int i = 0; i < n; ++i) {
    auto parsed = e.loader().LoadFile(std::string("templates/hunter_") + kKinds[i % 10] + ".json");
    const fb::Vec3 p = at + fb::Vec3{-40.0f + 8.0f * static_cast<float>(i % 10), 0.5f,
                                     -30.0f - 10.0f * static_cast<float>(i / 10)};
    const fb::Quat q = fb::Quat::Identity();
    fb::GameObject& hunter = e.loader().Instantiate(*parsed, nullptr, &p, &q);
    // Bites do not kill it, so every hunter chases to the end.
    if (auto* life = hunter.GetComponent<game::EnemyDemageHandler>()) life->Life = 1 << 30;
  }
  e.input().SetAxisSource("bench", "Horizontal", 0.35f);  // the shark circles, the hunters chase
  e.RunFrames(1);
  const int frames = 2 * 60 * 60;
  double wall = 0, system = 0, solver = 0;
  for (auto _ : state) {
    const double system0 = physics.StepSeconds(), solver0 = physics.world().SolverSeconds();
    auto t0 = std::chrono::steady_clock::now();
    e.RunFrames(frames);
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    system = physics.StepSeconds() - system0;
    solver = physics.world().SolverSeconds() - solver0;
  }
  g_usPerFrame[n] = wall / frames * 1e6;
  state.counters["times_real_time"] = frames / 60.0 / wall;
  state.counters["us_per_frame"] = wall / frames * 1e6;
  // The physics system's share of a frame, and Bullet's own step within it.
  state.counters["physics_us"] = system / frames * 1e6;
  state.counters["bullet_us"] = solver / frames * 1e6;
  state.counters["hunters_left"] =
      static_cast<double>(fb::GameObject::FindGameObjectsWithTag("Enemy").size());
}
BENCHMARK(BM_Hunters)->Arg(0)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_usPerFrame.count(0) && g_usPerFrame.count(20))
    std::printf("a hunter costs %.2f us a frame\n", (g_usPerFrame[20] - g_usPerFrame[0]) / 20);
  return 0;
}
