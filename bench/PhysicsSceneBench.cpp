// The game's physics as it runs: a street of n objects, half of them vehicles (a Rigidbody and a
// BoxCollider resting on the floor), half buildings (a static BoxCollider), stepped through the
// physics system, against raw Bullet stepping the same bodies. Both are stepped alternately in
// one loop, so machine noise hits them alike; the time shown is ours, "ratio" is ours over raw
// Bullet's own step, "us_per_object" ours per object. Settling: the first second after the
// vehicles are dropped, all of them awake. Sleeping: after they have come to rest. Teardown:
// unloading the whole scene, up to the end of the physics step after it.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kDt = static_cast<float>(fb::Clock::kFixedStep);
constexpr float kCell = 6.0f;
constexpr fb::Vec3 kVehicleSize{2.0f, 1.5f, 4.0f};
constexpr fb::Vec3 kBuildingSize{4.0f, 10.0f, 4.0f};
constexpr float kDrop = 0.05f;    // vehicles start just above the floor
constexpr int kSettleSteps = 50;  // one second, well before anything may sleep
constexpr int kSleepSteps = 300;  // six seconds: everything has come to rest
constexpr float kSleepThreshold = 0.1f;
constexpr float kAngularDrag = 0.05f;  // the Rigidbody default

int Side(int n) {
  return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
}
bool IsVehicle(int i) {
  return i % 2 == 0;
}
fb::Vec3 CellAt(int i, int n) {
  const int side = Side(n);
  return {kCell * static_cast<float>(i % side), 0, kCell * static_cast<float>(i / side)};
}
fb::Vec3 VehicleAt(int i, int n) {
  return CellAt(i, n) + fb::Vec3{0, kVehicleSize.y / 2 + kDrop, 0};
}
fb::Vec3 BuildingAt(int i, int n) {
  return CellAt(i, n) + fb::Vec3{0, kBuildingSize.y / 2, 0};
}
float FloorHalf(int n) {
  return kCell * static_cast<float>(Side(n)) / 2 + kCell;
}
fb::Vec3 FloorAt(int n) {
  const float h = FloorHalf(n) - kCell;
  return {h, -0.5f, h};
}

class GameScene {
 public:
  // Grouped: the objects hang under one block object per row of the street instead of being
  // roots each.
  explicit GameScene(int n, bool grouped = false) {
    fb::EngineOptions o;
    o.contentDir = std::filesystem::temp_directory_path() / "floodbite-bench-empty";
    o.saveDir = std::filesystem::temp_directory_path() / "floodbite-bench-save";
    engine_ = std::make_unique<fb::Engine>(o);
    physics_ = &fb::InstallPhysics(*engine_);
    fb::World& w = engine_->world();
    std::vector<fb::GameObject*> roots;
    fb::GameObject& floor = w.CreateObject("Street");
    floor.transform().SetPosition(FloorAt(n));
    floor.AddComponent<fb::BoxCollider>().size = {2 * FloorHalf(n), 1, 2 * FloorHalf(n)};
    roots.push_back(&floor);
    fb::GameObject* block = nullptr;
    for (int i = 0; i < n; ++i) {
      fb::GameObject& g = w.CreateObject(IsVehicle(i) ? "Vehicle" : "Building");
      if (grouped && i % Side(n) == 0) roots.push_back(block = &w.CreateObject("Block"));
      if (IsVehicle(i)) {
        g.transform().SetPosition(VehicleAt(i, n));
        g.AddComponent<fb::Rigidbody>();
        g.AddComponent<fb::BoxCollider>().size = kVehicleSize;
      } else {
        g.transform().SetPosition(BuildingAt(i, n));
        g.AddComponent<fb::BoxCollider>().size = kBuildingSize;
      }
      if (grouped) {
        g.SetParent(block);
      } else {
        roots.push_back(&g);
      }
    }
    w.SpawnRoots(roots);
  }

  void Step() { physics_->FixedStep(kDt); }
  fb::Engine& engine() { return *engine_; }
  size_t Contacts() { return physics_->world().Contacts().size(); }
  // The scene goes, and the next step settles what it left (its exits, the world's removals).
  void Unload() {
    engine_->world().DestroyScene();
    Step();
  }

 private:
  std::unique_ptr<fb::Engine> engine_;
  fb::PhysicsSystem* physics_ = nullptr;
};

// The same bodies with nothing of ours on top.
class RawScene {
 public:
  explicit RawScene(int n)
      : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    const float fh = FloorHalf(n);
    AddStatic(Shape(new btBoxShape(btVector3(fh, 0.5f, fh))), FloorAt(n));
    btCollisionShape* building = Shape(new btBoxShape(Bt(kBuildingSize * 0.5f)));
    for (int i = 0; i < n; ++i) {
      if (!IsVehicle(i)) {
        AddStatic(building, BuildingAt(i, n));
        continue;
      }
      // A shape each, as the game has one per collider.
      btCollisionShape* s = Shape(new btBoxShape(Bt(kVehicleSize * 0.5f)));
      btVector3 inertia;
      s->calculateLocalInertia(1, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, s, inertia);
      info.m_startWorldTransform.setOrigin(Bt(VehicleAt(i, n)));
      auto b = std::make_unique<btRigidBody>(info);
      b->setSleepingThresholds(kSleepThreshold, kSleepThreshold);
      b->setDamping(0, kAngularDrag);
      world_.addRigidBody(b.get());
      bodies_.push_back(std::move(b));
    }
  }
  ~RawScene() {
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
      world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
  }

  void Step() { world_.stepSimulation(kDt, 0, kDt); }
  // What the game's switching costs Bullet itself: the body leaves the world and comes back.
  void Switch(size_t body, bool on) {
    btRigidBody* b = bodies_[body].get();
    if (b->isInWorld() == on) return;
    if (on) {
      world_.addRigidBody(b);
    } else {
      world_.removeRigidBody(b);
    }
  }
  size_t Bodies() const { return bodies_.size(); }
  int Awake() const {
    int awake = 0;
    for (const auto& b : bodies_) awake += b->isActive() ? 1 : 0;
    return awake;
  }

 private:
  static btVector3 Bt(fb::Vec3 v) { return {v.x, v.y, v.z}; }
  btCollisionShape* Shape(btCollisionShape* s) {
    shapes_.emplace_back(s);
    return s;
  }
  void AddStatic(btCollisionShape* s, fb::Vec3 p) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(s);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(p)));
    // As Bullet does for static rigid bodies: a sleeping static never wakes resting bodies.
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    o->forceActivationState(ISLAND_SLEEPING);
    world_.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    objects_.push_back(std::move(o));
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

struct Pair {
  std::unique_ptr<GameScene> ours;
  std::unique_ptr<RawScene> raw;
  int steps = 0;
  explicit Pair(int n, int warmup)
      : ours(std::make_unique<GameScene>(n)), raw(std::make_unique<RawScene>(n)) {
    for (int i = 0; i < warmup; ++i) Step();
  }
  void Step() {
    ours->Step();
    raw->Step();
    ++steps;
  }
};

void Report(benchmark::State& state, int n, double oursTotal, double rawTotal, int awake,
            size_t contacts) {
  state.counters["contacts"] = static_cast<double>(contacts);
  const double steps = static_cast<double>(state.iterations());
  state.counters["ratio"] = rawTotal > 0 ? oursTotal / rawTotal : 0;
  state.counters["us_per_object"] = oursTotal / steps / n * 1e6;
  state.counters["raw_us_per_object"] = rawTotal / steps / n * 1e6;
  state.counters["awake"] = awake;
}

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

void BM_PhysicsSettling(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // The first step after loading also settles what loading left to do; it is not timed.
  auto pair = std::make_unique<Pair>(n, 1);
  double oursTotal = 0, rawTotal = 0;
  for (auto _ : state) {
    if (pair->steps == kSettleSteps) {
      state.PauseTiming();
      pair.reset();
      pair = std::make_unique<Pair>(n, 1);
      state.ResumeTiming();
    }
    auto t0 = Clock::now();
    pair->ours->Step();
    auto t1 = Clock::now();
    pair->raw->Step();
    auto t2 = Clock::now();
    ++pair->steps;
    oursTotal += Seconds(t0, t1);
    rawTotal += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t0, t1));
  }
  Report(state, n, oursTotal, rawTotal, pair->raw->Awake(), pair->ours->Contacts());
}

void BM_PhysicsSleeping(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Pair pair(n, kSleepSteps);
  double oursTotal = 0, rawTotal = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    pair.ours->Step();
    auto t1 = Clock::now();
    pair.raw->Step();
    auto t2 = Clock::now();
    oursTotal += Seconds(t0, t1);
    rawTotal += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t0, t1));
  }
  Report(state, n, oursTotal, rawTotal, pair.raw->Awake(), pair.ours->Contacts());
}

// Unloading a scene that has been running, so every resting contact exists. Grouped (the second
// argument), the world has few roots to let go of, which leaves the objects' own cost.
void BM_PhysicsTeardown(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double total = 0, after = 0;
  for (auto _ : state) {
    GameScene scene(n, state.range(1) != 0);
    for (int i = 0; i < 5; ++i) scene.Step();
    auto t0 = Clock::now();
    scene.Unload();
    auto t1 = Clock::now();
    total += Seconds(t0, t1);
    state.SetIterationTime(Seconds(t0, t1));
    // What the unload left to free goes over the next steps: none of them may become the spike.
    for (int i = 0; i < 10; ++i) {
      auto s0 = Clock::now();
      scene.Step();
      after = std::max(after, Seconds(s0, Clock::now()));
    }
  }
  state.counters["us_per_object"] = total / static_cast<double>(state.iterations()) / n * 1e6;
  state.counters["after_max_ms"] = after * 1e3;
}

// Switches a tenth of the vehicles off and the tenth before back on every frame, as levels do
// with their targets, hunters and effects.
struct Switcher : fb::Component {
  std::vector<fb::GameObject*> vehicles;
  size_t frame = 0;
  void Update() override {
    const size_t n = vehicles.size(), group = std::max<size_t>(1, n / 10);
    const size_t off = (frame % 10) * group, on = ((frame + 9) % 10) * group;
    for (size_t i = 0; i < group && off + i < n; ++i) vehicles[off + i]->SetActive(false);
    for (size_t i = 0; i < group && on + i < n; ++i) vehicles[on + i]->SetActive(true);
    ++frame;
  }
};

// The whole engine frame (hooks, the fixed step, the transforms' sync) with a component switching
// vehicles off and on, against Bullet stepping the same bodies and removing and adding the same.
void BM_PhysicsEngineFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  GameScene ours(n);
  RawScene raw(n);
  fb::World& w = ours.engine().world();
  fb::GameObject& host = w.CreateObject("Switcher");
  Switcher& switcher = host.AddComponent<Switcher>();
  for (fb::GameObject* g : w.roots())
    if (g->name() == "Vehicle") switcher.vehicles.push_back(g);
  w.SpawnRoots({&host});
  for (int i = 0; i < kSettleSteps; ++i) {
    ours.engine().Frame(kDt);
    raw.Step();
  }
  double oursTotal = 0, rawTotal = 0, switchTotal = 0;
  size_t frame = switcher.frame;
  for (auto _ : state) {
    auto t0 = Clock::now();
    ours.engine().Frame(kDt);
    auto t1 = Clock::now();
    const size_t bodies = raw.Bodies(), group = std::max<size_t>(1, bodies / 10);
    const size_t off = (frame % 10) * group, on = ((frame + 9) % 10) * group;
    for (size_t i = 0; i < group && off + i < bodies; ++i) raw.Switch(off + i, false);
    for (size_t i = 0; i < group && on + i < bodies; ++i) raw.Switch(on + i, true);
    auto t2 = Clock::now();
    raw.Step();
    auto t3 = Clock::now();
    ++frame;
    oursTotal += Seconds(t0, t1);
    switchTotal += Seconds(t1, t2);
    rawTotal += Seconds(t2, t3);
    state.SetIterationTime(Seconds(t0, t1));
  }
  // "ratio": our whole frame over Bullet's step alone; Bullet's own removing and adding (which
  // clears each body's pairs by a walk over all of them) is shown beside it, not counted.
  Report(state, n, oursTotal, rawTotal, raw.Awake(), ours.Contacts());
  state.counters["raw_switch_us"] = switchTotal / static_cast<double>(state.iterations()) * 1e6;
}

BENCHMARK(BM_PhysicsEngineFrame)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsSettling)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsSleeping)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsTeardown)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({20000, 0})  // 10,000 dynamic bodies: target under 10 ms
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

}  // namespace
