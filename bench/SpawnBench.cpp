// Copies of a target template and whole-scene loads.
// Targets: a target copy (model, collider, rigid body, floating bar, animator and five game
// components) in at most 20 us; a frame that spawns 1,000 and removes 1,000 under 16 ms; scene
// loading time per object flat from 1,000 to 100,000 top-level objects.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/List.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateRef.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/UiSystem.h"

namespace {

// Stand-ins for game components: the field kinds game code registers, references included.
struct Health : fb::Component {
  // The defaults below apply where a file leaves a field out; the target template sets its own
  // values, so a copy starts with life 120 rather than 100.
  int life = 100;
  float armour = 0;
  fb::ObjectRef model;
};
struct Reward : fb::Component {
  int coins = 10;
  std::string label = "target";
  fb::List<float> drops;
};
struct Route : fb::Component {
  fb::Vec3 start{}, end{};
  float speed = 4;
  fb::TransformRef body;
};
// Holds references to two sibling components rather than to objects, so each copy needs its
// references pointed at its own Health and Reward.
struct Alarm : fb::Component {
  bool armed = true;
  fb::Ref<Health> health;
  fb::Ref<Reward> reward;
};
struct Marker : fb::Component {
  fb::Color tint{1, 0, 0, 1};
  fb::List<fb::ObjectRef> parts;
};

// The quoted names are the keys that the JSON "fields" blocks below use, so renaming one here
// means changing kTarget as well, and for "coins" also the scene text written in BM_LoadScene.
FB_COMPONENT(Health) {
  type.Field("life", &Health::life);
  type.Field("armour", &Health::armour);
  type.Field("model", &Health::model);
}
FB_COMPONENT(Reward) {
  type.Field("coins", &Reward::coins);
  type.Field("label", &Reward::label);
  type.Field("drops", &Reward::drops);
}
FB_COMPONENT(Route) {
  type.Field("start", &Route::start);
  type.Field("end", &Route::end);
  type.Field("speed", &Route::speed);
  type.Field("body", &Route::body);
}
FB_COMPONENT(Alarm) {
  type.Field("armed", &Alarm::armed);
  type.Field("health", &Alarm::health);
  type.Field("reward", &Alarm::reward);
}
FB_COMPONENT(Marker) {
  type.Field("tint", &Marker::tint);
  type.Field("parts", &Marker::parts);
}

// References inside the template go by id: {"ref": "model"} names an object and {"component":
// "health"} names a component. The id "model" belongs to a child listed after the components that
// point at it, so references reach forward in the file.
const char* kTarget = R"({"root": {"name": "Target", "id": "root", "tag": "Enemy", "components": [
  {"type": "BoxCollider", "fields": {"size": [2, 3, 6], "center": [0, 1.5, 0]}},
  {"type": "Rigidbody", "fields": {"mass": 800, "isKinematic": true}},
  {"type": "ValueBarSpawner", "fields": {"offset": [0, 4, 0], "size": [90, 11]}},
  {"type": "Animator", "fields": {"controller": "animators/target.json"}},
  {"type": "Health", "id": "health", "fields": {"life": 120, "armour": 0.5, "model": {"ref": "model"}}},
  {"type": "Reward", "id": "reward", "fields": {"coins": 25, "label": "bus", "drops": [1, 2, 3]}},
  {"type": "Route", "fields": {"start": [0, 0, 0], "end": [0, 0, 80], "speed": 6, "body": {"ref": "model"}}},
  {"type": "Alarm", "fields": {"health": {"component": "health"}, "reward": {"component": "reward"}}},
  {"type": "Marker", "fields": {"tint": "#ff8000", "parts": [{"ref": "model"}, {"ref": "root"}]}}],
  "children": [{"name": "Model", "id": "model", "position": [0, 0.5, 0],
                "components": [{"type": "MeshRenderer", "fields": {"model": "primitive:box"}}]}]}})";

const char* kController = R"({"parameters": [{"name": "Hit", "type": "trigger"}],
  "defaultState": "Drive", "states": [{"name": "Drive", "clip": {"name": "drive", "length": 1.0, "loop": true}}]})";

// The lambda initialises a static, so the files are written once per process, on the first call,
// and later calls only return the path. Each temporary ofstream closes at the end of its own
// statement, so the content is on disk before an engine reads it.
std::filesystem::path Content() {
  static std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / "floodbite-spawn-bench";
    std::filesystem::create_directories(d / "templates");
    std::filesystem::create_directories(d / "animators");
    std::filesystem::create_directories(d / "scenes");
    std::ofstream(d / "templates" / "target.json") << kTarget;
    std::ofstream(d / "animators" / "target.json") << kController;
    std::ofstream(d / "scenes" / "build.json") << R"({"scenes": []})";
    return d;
  }();
  return dir;
}

// The target carries a collider, a rigid body, a floating bar and an animator, hence the physics,
// UI and animation installs. One frame runs before the engine is handed out, which keeps the work
// of its first frame out of the timings.
std::unique_ptr<fb::Engine> MakeEngine() {
  fb::EngineOptions o;
  o.contentDir = Content();
  o.saveDir = std::filesystem::temp_directory_path() / "floodbite-spawn-bench-save";
  auto e = std::make_unique<fb::Engine>(o);
  fb::InstallUi(*e);
  fb::InstallAnimation(*e);
  fb::InstallPhysics(*e);
  e->Frame();
  return e;
}

fb::TemplateRef Target(fb::Engine& e) {
  return fb::TemplateRef(e.loader().LoadFile("templates/target.json"), "templates/target.json");
}

// Copies per iteration batch, with the removal of each batch left out of the timing.
void BM_SpawnTargetCopy(benchmark::State& state) {
  auto e = MakeEngine();
  fb::TemplateRef t = Target(*e);
  constexpr int kBatch = 100;
  std::vector<fb::GameObject*> made;
  for (auto _ : state) {
    // Only this loop is timed. The pointers in made are used once more, to destroy the copies, and
    // are dropped before the frame runs.
    for (int i = 0; i < kBatch; ++i) made.push_back(&fb::GameObject::Instantiate(t));
    state.PauseTiming();
    for (fb::GameObject* g : made) fb::GameObject::Destroy(*g);
    made.clear();
    e->Frame();
    state.ResumeTiming();
  }
  // The rate counts kBatch copies per iteration and is then inverted into seconds per copy: 10
  // iterations taking 2 ms each make 1,000 copies in 0.02 s, or 20 us a copy.
  state.counters["per_copy"] = benchmark::Counter(
      double(kBatch), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One frame in which a component spawns 1,000 targets and removes the 1,000 of the frame before.
struct Churn : fb::Component {
  fb::TemplateRef target;
  std::vector<fb::ObjectRef> live;
  void Update() override {
    // Handles from the previous Update. On the first one the list is empty, so that frame only
    // spawns.
    for (fb::ObjectRef& r : live) fb::GameObject::Destroy(r);
    live.clear();
    for (int i = 0; i < 1000; ++i) {
      // Lays the copies out in rows of 40, 8 units apart; the integer division gives the row. Copy
      // 999 is in column 39, row 24, so it stands at x 312, z 192.
      fb::Vec3 at{float(i % 40) * 8, 0, float(i / 40) * 8};
      fb::GameObject& g = fb::GameObject::Instantiate(target, at, fb::Quat{});
      live.emplace_back(&g);
    }
  }
};

void BM_FrameWith1000SpawnsAndRemovals(benchmark::State& state) {
  auto e = MakeEngine();
  fb::GameObject& driver = e->world().CreateObject("driver");
  // The template is set before the driver is spawned, so the first Update already has something to
  // copy.
  driver.AddComponent<Churn>().target = Target(*e);
  e->world().Spawn(driver);
  // Gets past the spawn-only first Update, so the measured frames both remove and spawn.
  for (int i = 0; i < 3; ++i) e->Frame();
  std::vector<double> phaseMs(fb::kPhaseCount, 0.0);
  for (auto _ : state) {
    e->Frame();
    // Sums each phase over all measured frames, indexed by the enum's value; the loop below
    // divides by the iteration count to report an average per frame.
    for (fb::Phase p : fb::kPhases) phaseMs[static_cast<size_t>(p)] += e->profile()[p];
  }
  for (fb::Phase p : fb::kPhases)
    state.counters[std::string("ms_") + fb::PhaseName(p)] =
        phaseMs[static_cast<size_t>(p)] / double(state.iterations());
}

// Loads (and with the next load, unloads) a scene of N top-level objects.
void BM_LoadScene(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto e = MakeEngine();
  std::string file = "scenes/flat_" + std::to_string(n) + ".json";
  {
    // The enclosing block closes the stream, and so flushes the file, before the load below reads
    // it.
    std::ofstream out(Content() / file);
    out << "{\"objects\": [";
    // The comma goes before every object but the first, which keeps the array valid JSON. Object 1
    // comes out named "o1", at x 1, with 1 coin.
    for (int i = 0; i < n; ++i)
      out << (i ? "," : "") << "{\"name\": \"o" << i << "\", \"position\": [" << i
          << ", 0, 0], \"components\": [{\"type\": \"Reward\", \"fields\": {\"coins\": " << i
          << "}}]}";
    out << "]}";
  }
  e->LoadSceneFile(file);  // parsed once; each iteration builds, spawns and unloads
  for (auto _ : state) {
    if (!e->LoadSceneFile(file)) state.SkipWithError("the scene did not load");
    e->world().DestroyScene();
  }
  // Seconds per object, by the same inversion as per_copy: 5 ms for a scene of 1,000 objects reads
  // as 5 us. Loading that grows linearly shows the same figure at every size.
  state.counters["per_object"] = benchmark::Counter(
      double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_SpawnTargetCopy)->Unit(benchmark::kMicrosecond);
// A minimum of 2 s of measuring gives the per-phase averages enough frames: about 125 at 16 ms
// each.
BENCHMARK(BM_FrameWith1000SpawnsAndRemovals)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadScene)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
