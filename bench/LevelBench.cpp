// Every shipped level played headless for ten minutes of game time, each in a fresh process.
// Targets: every level at least 1,000x faster than real time, and the physics system's fixed
// steps within 1.3x of Bullet's own stepSimulation inside that level. The shark circles and no
// outcome ends a level, so every frame is a frame of play: targets patrol, hunters chase and
// bite, bombs fall, kills bring new targets. The menu and an end panel are played the same way.
//
// Run without arguments, the program runs itself once per level (--level=NAME) and prints the
// table of all of them at the end; other arguments go to every run.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "bench/BenchGame.h"
#include "game/core/StringKeys.h"
#include "game/level/LevelContrller.h"
#include "game/level/PlayModeSelector.h"
#include "game/level/UIManager.h"
#include "platform/input/InputState.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/ValueBar.h"

namespace {

using game::StringKeys;

struct Level {
  std::string name;
  std::function<void(fb::Engine&)> open;  // stores the choice and asks for the scene
  bool endPanel = false;                  // the level's complete panel is shown once it is up
};

void Timed(fb::Engine& e, const std::string& key, int level, bool challenge) {
  e.prefs().SetInt(key, level);
  e.prefs().SetInt(game::PlayModeSelector::kChallengeKey, challenge ? 1 : 0);
  e.prefs().SetInt(StringKeys::Key_Time, 1);
  e.prefs().SetInt(StringKeys::Key_Timer, 100000);
  e.RequestScene(2);
}

void Untimed(fb::Engine& e, int environment, int levelType) {
  e.prefs().SetInt(StringKeys::Key_Envoirment, environment);
  e.prefs().SetInt(StringKeys::Key_LevelType, levelType);
  e.prefs().SetInt(game::PlayModeSelector::kChallengeKey, 0);
  e.prefs().SetInt(StringKeys::Key_Time, 0);
  e.RequestScene(2);
}

std::vector<Level> Levels() {
  std::vector<Level> all;
  auto two = [](int i) { return (i < 10 ? "0" : "") + std::to_string(i); };
  for (int i = 1; i <= 13; ++i)
    all.push_back(
        {"loop_" + two(i), [i](fb::Engine& e) { Timed(e, StringKeys::Key_Loop, i, false); }});
  for (int i = 0; i < 4; ++i)
    all.push_back({"challenge_" + std::to_string(i),
                   [i](fb::Engine& e) { Timed(e, StringKeys::Key_Challenge, i, true); }});
  all.push_back({"endless", [](fb::Engine& e) { Untimed(e, 0, 0); }});
  // The free-mode starts: each environment, with either of the menu's two mission picks.
  for (int env = 0; env < 3; ++env)
    for (int type : {0, 10})
      all.push_back({"free_" + std::to_string(env) + "_" + std::to_string(type),
                     [env, type](fb::Engine& e) { Untimed(e, env, type); }});
  all.push_back({"busstop", [](fb::Engine& e) { e.LoadSceneFile("scenes/side_busstop.json"); }});
  all.push_back({"menu", [](fb::Engine& e) { e.RequestScene(1); }});
  all.push_back(
      {"end_panel", [](fb::Engine& e) { Timed(e, StringKeys::Key_Loop, 5, false); }, true});
  return all;
}

std::string g_table;  // where a run appends its row, for the table the first process prints

void BM_Level(benchmark::State& state, const Level& level) {
  auto run = std::make_unique<BenchGame>("level", 3);
  fb::Engine& e = *run->engine;
  fb::PhysicsSystem& physics = fb::InstallPhysics(e);
  level.open(e);
  e.RunFrames(1);
  if (game::UIManager::instance && game::UIManager::instance->PlayerHealth)
    game::UIManager::instance->PlayerHealth->SetCurrentValue(1 << 30);
  if (game::LevelContrller::instance) game::LevelContrller::instance->TotalkILL = 1 << 30;
  if (level.endPanel && game::UIManager::instance) game::UIManager::instance->OnLevelComplete();
  e.input().SetAxisSource("bench", "Horizontal", 0.35f);
  const int frames = 10 * 60 * 60;
  double wall = 0, phase = 0, system = 0, solver = 0;
  for (auto _ : state) {
    const double system0 = physics.StepSeconds(), solver0 = physics.world().SolverSeconds();
    double phaseMs = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
      e.Frame();
      phaseMs += e.profile()[fb::Phase::Physics];
    }
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    phase = phaseMs / 1000;
    system = physics.StepSeconds() - system0;
    solver = physics.world().SolverSeconds() - solver0;
  }
  const double timesRealTime = 600.0 / wall;
  // The physics system's own steps against Bullet's; the phase adds the game's fixed-step hooks.
  const double ratio = solver > 0 ? system / solver : 0;
  const double phaseRatio = solver > 0 ? phase / solver : 0;
  state.counters["times_real_time"] = timesRealTime;
  state.counters["physics_vs_bullet"] = ratio;
  state.counters["phase_vs_bullet"] = phaseRatio;
  state.counters["physics_ms"] = system * 1000;
  state.counters["level_ended"] = game::UIManager::isLevelend && !level.endPanel ? 1 : 0;
  if (!g_table.empty()) {
    std::ofstream out(g_table, std::ios::app);
    char row[160];
    std::snprintf(row, sizeof row, "%-12s %10.0f %10.2f %10.2f %10.1f\n", level.name.c_str(),
                  timesRealTime, ratio, phaseRatio, wall / frames * 1e6);
    out << row;
  }
}

// Runs this program again for each level, so each starts from a fresh process.
int RunEach(const char* self, const std::vector<std::string>& passOn) {
  char path[] = "/tmp/floodbite-level-table-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return 1;
  close(fd);
  int failed = 0;
  for (const Level& l : Levels()) {
    std::vector<std::string> args{self, "--level=" + l.name, std::string("--table=") + path};
    args.insert(args.end(), passOn.begin(), passOn.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::cout.flush();
    pid_t pid = fork();
    if (pid == 0) {
      execv("/proc/self/exe", argv.data());
      _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      ++failed;
  }
  std::ifstream in(path);
  std::cout << "\nlevel        x_realtime  phys/bullet phase/bullet  us/frame\n" << in.rdbuf();
  std::remove(path);
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string only;
  std::vector<std::string> passOn;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--level=", 0) == 0) {
      only = a.substr(8);
    } else if (a.rfind("--table=", 0) == 0) {
      g_table = a.substr(8);
    } else {
      passOn.push_back(a);
      rest.push_back(argv[i]);
    }
  }
  if (only.empty()) return RunEach(argv[0], passOn);
  static std::vector<Level> levels = Levels();
  for (const Level& l : levels)
    if (l.name == only)
      benchmark::RegisterBenchmark(("BM_Level/" + l.name).c_str(), BM_Level, l)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
