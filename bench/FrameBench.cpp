// Frame cost of many components with a trivial frame hook, against a plain loop of virtual calls
// with the same enabled check over the same objects, of four kinds mixed. Target: at most 1.1x
// the plain loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/runtime/Engine.h"

namespace {

class Spinner : public fb::Component {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};
// Other kinds, so the calls go to several places as in a level.
class Counter : public Spinner {
 public:
  void Update() override { ticks += 2; }
};
class Blinker : public Spinner {
 public:
  void Update() override { ticks ^= 1; }
};
class Drifter : public Spinner {
 public:
  float x = 0;
  void Update() override { x += 0.5f; }
};

fb::Component& AddMixed(fb::GameObject& g, int i) {
  switch (i % 4) {
    case 0:
      return g.AddComponent<Spinner>();
    case 1:
      return g.AddComponent<Counter>();
    case 2:
      return g.AddComponent<Blinker>();
    default:
      return g.AddComponent<Drifter>();
  }
}

struct Scene {
  std::unique_ptr<fb::Engine> engine;
  std::vector<fb::Component*> comps;
  explicit Scene(int n) {
    fb::EngineOptions o;
    o.contentDir = std::filesystem::temp_directory_path() / "floodbite-bench-empty";
    o.saveDir = std::filesystem::temp_directory_path() / "floodbite-bench-save";
    engine = std::make_unique<fb::Engine>(o);
    for (int i = 0; i < n; ++i) {
      fb::GameObject& g = engine->world().CreateObject("spinner");
      comps.push_back(&AddMixed(g, i));
      engine->world().Spawn(g);
    }
    engine->Frame();  // start everything
  }
};

// The same enabled check the engine makes before each call.
void PlainLoop(const std::vector<fb::Component*>& comps) {
  for (fb::Component* c : comps)
    if (c->isActiveAndEnabled()) c->Update();
}

void BM_EngineFrame(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)));
  for (auto _ : state) s.engine->Frame();
  // The flags multiply the value by the iterations, divide by the time and invert the result. With
  // 10000 components and 100 microseconds a frame, that is 1e8 components per second, inverted to
  // 1e-8 seconds, or 10 ns each.
  state.counters["ns_per_component"] =
      benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_EngineUpdatePhase(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)));
  for (auto _ : state) s.engine->world().RunUpdate();
  state.counters["ns_per_component"] =
      benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_PlainVirtualLoop(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)));
  for (auto _ : state) PlainLoop(s.comps);
  state.counters["ns_per_component"] =
      benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

// Both in one run, interleaved, so machine noise hits them alike; reports the ratio.
void BM_FrameVsPlainRatio(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene s(n);
  using clock = std::chrono::steady_clock;
  double engineNs = 0, plainNs = 0;
  for (auto _ : state) {
    auto t0 = clock::now();
    s.engine->Frame();
    auto t1 = clock::now();
    PlainLoop(s.comps);
    auto t2 = clock::now();
    engineNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    plainNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  double iters = double(state.iterations());
  // With n = 10000, 100 iterations and 1e7 ns in total, this gives 1e7 / 100 / 10000 = 10 ns.
  state.counters["frame_ns_per_component"] = engineNs / iters / n;
  state.counters["plain_ns_per_component"] = plainNs / iters / n;
  // A ratio of totals, so long iterations weigh more; a plain total of zero reports 0 instead of
  // dividing by it.
  state.counters["ratio"] = plainNs > 0 ? engineNs / plainNs : 0;
}

BENCHMARK(BM_EngineFrame)->Arg(10000);
BENCHMARK(BM_EngineUpdatePhase)->Arg(10000);
BENCHMARK(BM_PlainVirtualLoop)->Arg(10000);
BENCHMARK(BM_FrameVsPlainRatio)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
