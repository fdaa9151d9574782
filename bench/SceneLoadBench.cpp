// The play scene's first load into a fresh game: every template read and parsed, every object
// built, the creation hooks and the first frame run. Targets: under 50 ms, and the process (which
// does nothing else) peaking under 100 MB.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "game/core/StringKeys.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"

namespace {

void BM_PlaySceneFirstLoad(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<BenchGame>("load", 3);
    fb::Engine& engine = *run->engine;
    engine.prefs().SetInt(game::StringKeys::Key_Loop, 5);
    engine.prefs().SetInt(game::StringKeys::Key_Time, 1);
    engine.prefs().SetInt(game::StringKeys::Key_Timer, 210);
    state.ResumeTiming();
    engine.RequestScene(2);
    engine.RunFrames(1);
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PlaySceneFirstLoad)->Unit(benchmark::kMillisecond);

}  // namespace
