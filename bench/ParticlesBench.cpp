// The particle layer's cost per particle: a frame's step of N live particles spread over
// systems of 250, and the gathering of them into the window's batches. Reported as time per
// particle ("per_particle" counter, in seconds). A level holds a few hundred at most.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/StandardSystems.h"

namespace {

struct Scene {
  std::filesystem::path dir;
  std::unique_ptr<fb::Engine> engine;
  fb::ParticleWorld* particles = nullptr;

  explicit Scene(int count) {
    dir = std::filesystem::temp_directory_path() / ("fb-particles-bench-" + std::to_string(count));
    std::filesystem::create_directories(dir / "effects");
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "save");
    // Lives far longer than the run: every frame steps all of them.
    std::ofstream(dir / "effects/fx.json") << R"({"maxParticles": 250, "emitters": [
      {"burst": 250, "life": 50, "speed": [0.5, 2], "gravity": -2, "drag": 1,
       "size": [0.2, 0.1], "color": ["#ffffffff", "#ffffff00"]}]})";
    const int systems = (count + 249) / 250;
    std::string objects;
    for (int i = 0; i < systems; ++i)
      objects +=
          std::string(i ? "," : "") + R"({"name": "Fx)" + std::to_string(i) +
          R"(", "components": [{"type": "ParticleSystem", "fields": {"effect": "effects/fx.json", "cullDistance": 0}}]})";
    std::ofstream(dir / "scenes/p.json") << R"({"objects": [)" + objects + "]}";
    fb::EngineOptions o;
    o.contentDir = dir;
    o.saveDir = dir / "save";
    engine = std::make_unique<fb::Engine>(o);
    fb::InstallStandardSystems(*engine);
    if (!engine->LoadSceneFile("scenes/p.json")) {
      std::string why;
      for (const fb::LogLine& l : engine->log().Lines()) why += l.text + "\n";
      throw std::runtime_error("the bench scene did not load: " + why);
    }
    particles = fb::ParticleWorld::Current();
    int left = count;
    for (int i = 0; i < systems; ++i) {
      auto* s =
          engine->world().FindByPath("Fx" + std::to_string(i))->GetComponent<fb::ParticleSystem>();
      s->BurstEmitter(0, {0, 0, 0}, std::min(left, 250));
      left -= 250;
    }
    particles->Animate(0);
    if (particles->liveParticles() != count)
      throw std::runtime_error("the scene holds " + std::to_string(particles->liveParticles()) +
                               " particles, not " + std::to_string(count));
  }
  ~Scene() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_ParticleStep(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  // A tiny step keeps every particle alive for the whole run; the work per particle is the same.
  for (auto _ : state) scene.particles->Animate(1e-6);
  if (scene.particles->liveParticles() != state.range(0)) state.SkipWithError("particles died");
  state.counters["per_particle"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParticleStep)->Arg(100)->Arg(1000)->Arg(10000);

void BM_ParticleGather(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  std::vector<fb::ParticleBatch> batches;
  for (auto _ : state) {
    batches.clear();
    scene.particles->CollectDraw(batches);
    benchmark::DoNotOptimize(batches.data());
  }
  state.counters["per_particle"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParticleGather)->Arg(1000)->Arg(10000);

}  // namespace
