// The play scene's first load into a fresh game: every template read and parsed, every object
// built, the creation hooks and the first frame run. Targets: under 50 ms, and the process (which
// does nothing else) peaking under 100 MB.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/GameSetup.h"
#include "game/core/StringKeys.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// The resident high-water mark, as the kernel keeps it.
double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void BM_PlaySceneFirstLoad(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fs::path save = fs::temp_directory_path() /
                    ("floodbite-load-bench-" + std::to_string(std::random_device{}()));
    RunOptions o;
    o.contentDir = FB_CONTENT_DIR;
    o.saveDir = save;
    o.fps = 60;
    o.seed = 3;
    auto engine = CreateGame(o);
    engine->prefs().SetInt(game::StringKeys::Key_Loop, 5);
    engine->prefs().SetInt(game::StringKeys::Key_Time, 1);
    engine->prefs().SetInt(game::StringKeys::Key_Timer, 210);
    state.ResumeTiming();
    engine->RequestScene(2);
    engine->RunFrames(1);
    state.PauseTiming();
    engine.reset();
    std::error_code ec;
    fs::remove_all(save, ec);
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PlaySceneFirstLoad)->Unit(benchmark::kMillisecond);

}  // namespace
