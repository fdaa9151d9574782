// Frames per second of the showcase street at 1280x720 in the window build (Mesa's software
// renderer here), with each frame split into simulation (phases 1-9) and drawing (present).
// Uses the display when there is one (Xvfb), SDL's offscreen driver otherwise; skips without GL.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/GameSetup.h"
#include "platform/app/WindowSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"

namespace {

int CountRenderers(fb::World& w) {
  int n = 0;
  std::function<void(fb::GameObject*)> walk = [&](fb::GameObject* o) {
    if (!o->activeInHierarchy()) return;
    n += o->GetComponent<fb::MeshRenderer>() != nullptr;
    for (auto* c : o->children()) walk(c);
  };
  for (auto* r : SceneRoots(w)) walk(r);
  return n;
}

void BM_ShowcaseFrame(benchmark::State& state) {
  RunOptions run;
  run.contentDir = FB_CONTENT_DIR;
  run.saveDir = std::filesystem::temp_directory_path() / "floodbite-bench-save";
  run.headless = false;
  run.seed = 1;
  auto engine = CreateGame(run);
  fb::WindowConfig config;
  config.vsync = false;
  config.maxFps = 0;
  const char* display = std::getenv("DISPLAY");
  config.offscreen = !display || !*display;
  std::string error;
  fb::WindowSystem* ws = fb::WindowSystem::Install(*engine, config, error);
  if (!ws) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  if (!engine->LoadSceneFile("scenes/showcase.json")) {
    state.SkipWithError("the showcase scene did not load");
    return;
  }
  for (int i = 0; i < 10; ++i) engine->Frame(1.0 / 60);  // warm up: meshes uploaded
  double sim = 0, draw = 0;
  for (auto _ : state) {
    engine->Frame(1.0 / 60);
    const fb::FrameProfile& p = engine->profile();
    for (fb::Phase ph : fb::kPhases) (ph == fb::Phase::Present ? draw : sim) += p[ph];
  }
  double frames = double(state.iterations());
  int objects = CountRenderers(engine->world());
  state.counters["fps"] = frames / ((sim + draw) / 1000.0);
  state.counters["simulation_ms"] = sim / frames;
  state.counters["drawing_ms"] = draw / frames;
  state.counters["objects"] = objects;
  state.counters["drawing_ms_per_1000_objects"] =
      objects > 0 ? draw / frames * 1000.0 / objects : 0;
}

BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
