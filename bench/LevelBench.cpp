// Level play headless. Targets: ten minutes of game time in a standard level at least 300x faster
// than real time; the play scene loads in under 50 ms and the process peaks under 100 MB.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "bench/BenchGame.h"
#include "game/core/StringKeys.h"
#include "game/level/LevelContrller.h"
#include "game/level/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/ValueBar.h"

namespace {

using game::StringKeys;


// A loop level chosen with a clock that never runs out.
std::unique_ptr<BenchGame> PlayRun(int loopLevel) {
  auto run = std::make_unique<BenchGame>("level", 3);
  run->engine->prefs().SetInt(StringKeys::Key_Loop, loopLevel);
  run->engine->prefs().SetInt(StringKeys::Key_Time, 1);
  run->engine->prefs().SetInt(StringKeys::Key_Timer, 100000);
  return run;
}

// Loop level 5 is the standard: the street with two target paths, a checkpoint chain, two hunters
// and a mission animal. Loop level 1 (one target, no hunters) shows what the hunters cost. The
// shark circles; the level is kept in play (no outcome ends it), so every frame is a frame of
// play: targets patrol, hunters chase and bite, kills bring new targets.
void BM_StandardLevelTenMinutes(benchmark::State& state) {
  auto run = PlayRun(static_cast<int>(state.range(0)));
  fb::Engine& e = *run->engine;
  e.RequestScene(2);
  e.RunFrames(1);
  game::UIManager::instance->PlayerHealth->SetCurrentValue(1 << 30);
  game::LevelContrller::instance->TotalkILL = 1 << 30;
  e.input().SetAxisSource("bench", "Horizontal", 0.35f);
  const int frames = 10 * 60 * 60;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    e.RunFrames(frames);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["times_real_time"] = 600.0 / wall;
  }
  state.counters["level_ended"] = game::UIManager::isLevelend ? 1 : 0;
}
BENCHMARK(BM_StandardLevelTenMinutes)->Arg(5)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The frame that replaces the current scene with the play scene: unload, build, creation hooks.
void BM_PlaySceneLoad(benchmark::State& state) {
  auto run = PlayRun(5);
  fb::Engine& e = *run->engine;
  for (auto _ : state) {
    e.RequestScene(2);
    e.RunFrames(1);
  }
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PlaySceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
