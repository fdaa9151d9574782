// The living water headless. Target: a frame of 1,000 fish in schools, 350 pieces of debris and
// 500 bubbles (about five environments' worth) under 0.1 ms with all of it in the shark's sight,
// and under 0.01 ms with all of it culled, so the water costs a level's 1,000x headless speed
// nothing it would notice.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameSetup.h"
#include "bench/BenchGame.h"
#include "platform/runtime/Engine.h"

namespace {

std::string Kids(const char* name, int n, float r) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += std::string(i ? "," : "") + R"({"name": ")" + name + std::to_string(i) +
           R"(", "position": [)" + std::to_string(r * (i % 3 - 1)) + ", " +
           std::to_string(0.1f * i) + ", " + std::to_string(r * (i % 2 ? 1 : -1)) + "]}";
  return out;
}

// Groups laid on a 10 by 10 grid 6 m apart round the origin; the shark at `shark`.
std::string Water(float shark) {
  std::string objs =
      R"({"name": "Shark", "tag": "Player", "position": [0, 0, )" + std::to_string(shark) + "]}";
  for (int i = 0; i < 50; ++i) {
    auto at = [&](int k) {
      return "[" + std::to_string(6 * (k % 10) - 27) + ", 0, " + std::to_string(6 * (k / 10) - 27) +
             "]";
    };
    objs += R"(, {"name": "School", "position": )" + at(i) +
            R"(, "components": [{"type": "FishSchool"}], "children": [)" + Kids("F", 20, 3) + "]}";
    objs += R"(, {"name": "Debris", "position": )" + at(i + 50) +
            R"(, "components": [{"type": "Drifters"}], "children": [)" + Kids("D", 7, 4) + "]}";
    objs +=
        R"(, {"name": "Bubbles", "position": )" + at((i + 25) % 100) +
        R"(, "components": [{"type": "Drifters", "fields": {"rise": 1.3, "spin": 0}}], "children": [)" +
        Kids("B", 10, 0.3f) + "]}";
  }
  return R"({"objects": [)" + objs + "]}";
}

void BM_WaterLifeFrame(benchmark::State& state) {
  BenchGame run("water", 5);
  auto engine = GameOnScene(run, "water", Water(state.range(0) ? 0.f : 5000.f));
  for (auto _ : state) engine->RunFrames(1);
}
// 1: all in sight; 0: all culled.
BENCHMARK(BM_WaterLifeFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
