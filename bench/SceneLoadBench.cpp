// The play scene's first load into a fresh game: every template read and parsed, every object
// built, the creation hooks and the first frame run. Targets: under 50 ms, and the process (which
// does nothing else) peaking under 100 MB. The in-process case reuses what earlier loads left in
// the process (the allocator's pages, the file cache's hold); the fresh-process case starts this
// program again for every load, as a player's start does, and times the load inside the child.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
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

constexpr const char* kChildFlag = "--one-fresh-load";

// The child: one load from a cold start, its seconds written to stdout.
int LoadOnce() {
  auto start = std::chrono::steady_clock::now();
  auto run = std::make_unique<BenchGame>("fresh-load", 3);
  fb::Engine& engine = *run->engine;
  engine.prefs().SetInt(game::StringKeys::Key_Loop, 5);
  engine.prefs().SetInt(game::StringKeys::Key_Time, 1);
  engine.prefs().SetInt(game::StringKeys::Key_Timer, 210);
  engine.RequestScene(2);
  engine.RunFrames(1);
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("%.9f %.3f\n", took.count(), PeakMegabytes());
  return 0;
}

void BM_PlaySceneLoadFreshProcess(benchmark::State& state) {
  double peak = 0;
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char self[] = "/proc/self/exe";
    std::string flag = kChildFlag;
    char* argv[] = {self, flag.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawn(&child, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char text[64] = {};
    const ssize_t got = failed ? -1 : read(out[0], text, sizeof text - 1);
    close(out[0]);
    int status = 0;
    if (!failed) waitpid(child, &status, 0);
    double seconds = 0, mb = 0;
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text, "%lf %lf", &seconds, &mb) != 2) {
      state.SkipWithError("the child load failed");
      return;
    }
    state.SetIterationTime(seconds);
    peak = std::max(peak, mb);
  }
  state.counters["child_peak_MB"] = peak;
}
BENCHMARK(BM_PlaySceneLoadFreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], kChildFlag) == 0) return LoadOnce();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
