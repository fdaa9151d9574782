// One physics step of a city full of moving triggers: our PhysicsWorld against the same objects
// stepped through raw Bullet calls. The scene: n kinematic movers, each a body with a sphere
// trigger, circling on a grid so that neighbours meet now and then; n / 10 static trigger boxes;
// a static floor; eight dynamic boxes resting on it among the movers. The grid grows with n, so
// the density, and with it the cost per collider, should stay the same.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace {

// Both scenes step by this same amount, so their timings compare equal work.
constexpr float kDt = 0.02f;
constexpr int kDynamicBodies = 8;
constexpr int kWarmupSteps = 20;

// Smallest square side that holds n cells: 1000 gives ceil(31.6) = 32, 10000 gives 100.
int Side(int n) {
  return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
}

// Fills the grid row by row with cells 2 apart: for n = 1000, i = 33 is column 1, row 1, so (2, 1,
// 2).
fb::Vec3 Cell(int i, int n) {
  int side = Side(n);
  return {2.0f * static_cast<float>(i % side), 1.0f, 2.0f * static_cast<float>(i / side)};
}

fb::Vec3 MoverAt(int i, int n, int step) {
  float a = 0.05f * static_cast<float>(step) + 0.7f * static_cast<float>(i);
  return Cell(i, n) + fb::Vec3{0.6f * std::cos(a), 0, 0.6f * std::sin(a)};
}

// Takes every tenth cell, shifted to the corner between cells, where a passing mover can reach the
// box.
fb::Vec3 ZoneAt(int i, int n) {
  return Cell(i * 10, n) + fb::Vec3{1, 0, 1};
}
// Multiplying before dividing spreads the boxes over the whole grid: i = 3, n = 1000 gives cell
// 375. The centre ends at y = 0.5, so a box of half height 0.5 starts exactly on the floor's top
// at y = 0.
fb::Vec3 BoxAt(int i, int n) {
  return Cell(i * n / kDynamicBodies, n) + fb::Vec3{1, -0.5f, 1};
}
// Centred at (half, half), the floor spans 0 to 2 * half on both axes. For n = 1000 that is 0 to
// 68, while the last cell is at 62, so every dynamic box has floor under it.
float FloorHalf(int n) {
  return static_cast<float>(Side(n)) + 2;
}

class OurScene {
 public:
  explicit OurScene(int n) : n_(n) {
    const fb::Quat id;
    float half = FloorHalf(n);
    world_.CreateCollider(fb::ShapeSpec::Box({half, 0.5f, half}), false, {half, -0.5f, half}, id,
                          fb::Vec3::One(), 0);
    for (int i = 0; i < n / 10; ++i)
      world_.CreateCollider(fb::ShapeSpec::Box({0.5f, 0.5f, 0.5f}), true, ZoneAt(i, n), id,
                            fb::Vec3::One(), 0);
    for (int i = 0; i < kDynamicBodies; ++i) {
      fb::BodySpec d;
      d.position = BoxAt(i, n);
      fb::BodyId b = world_.CreateBody(d);
      world_.AttachCollider(b, world_.CreateCollider(fb::ShapeSpec::Box({0.5f, 0.5f, 0.5f}), false,
                                                     d.position, id, fb::Vec3::One(), 0));
    }
    for (int i = 0; i < n; ++i) {
      fb::BodySpec d;
      d.position = MoverAt(i, n, 0);
      d.kinematic = true;
      fb::BodyId b = world_.CreateBody(d);
      world_.AttachCollider(b, world_.CreateCollider(fb::ShapeSpec::Sphere(0.5f), true, d.position,
                                                     id, fb::Vec3::One(), 0));
      // Step finds a mover's pose by its place in this list, so the order must stay that of i.
      movers_.push_back(b);
    }
    for (int k = 0; k < kWarmupSteps; ++k) Step();
  }

  // The counter goes up first because the constructor already placed the movers at step 0. Poses
  // are set before the world steps, so the contacts counted belong to the new positions.
  size_t Step() {
    ++step_;
    for (int i = 0; i < n_; ++i) world_.SetPose(movers_[i], MoverAt(i, n_, step_), fb::Quat{});
    world_.Step(kDt);
    return world_.Contacts().size();
  }

 private:
  int n_;
  int step_ = 0;
  fb::PhysicsWorld world_;
  std::vector<fb::BodyId> movers_;
};

// The same objects, groups and settings, with nothing of ours on top: move, step, read the
// manifolds and clear the trigger ones, which Bullet needs for exact trigger overlaps.
class RawScene {
 public:
  explicit RawScene(int n)
      : n_(n), dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    // Bullet pairs two objects only if each one's group is in the other's mask, so both sides of a
    // pairing must agree. The movers join as kTrig, like the zones.
    enum { kDyn = 1, kKin = 2, kStatic = 4, kTrig = 8 };
    world_.setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes bounds only for active objects. The triggers therefore have
    // deactivation disabled below, or a moved one could keep stale bounds; the sleeping floor
    // costs nothing here.
    world_.setForceUpdateAllAabbs(false);
    auto addStatic = [&](btCollisionShape* s, fb::Vec3 p, bool trigger) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(s);
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      if (trigger) {
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->forceActivationState(DISABLE_DEACTIVATION);
        world_.addCollisionObject(o.get(), kTrig, kDyn | kKin | kStatic | kTrig);
      } else {
        o->forceActivationState(ISLAND_SLEEPING);
        world_.addCollisionObject(o.get(), kStatic, kDyn | kTrig);
      }
      // Moving the unique_ptr leaves the object where it is, so the pointers held by the world and
      // by movers_ survive growth of the vector.
      objects_.push_back(std::move(o));
      return objects_.back().get();
    };
    float half = FloorHalf(n);
    addStatic(Shape(new btBoxShape(btVector3(half, 0.5f, half))), {half, -0.5f, half}, false);
    for (int i = 0; i < n / 10; ++i)
      addStatic(Shape(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f))), ZoneAt(i, n), true);
    for (int i = 0; i < kDynamicBodies; ++i) {
      btCollisionShape* s = Shape(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)));
      btVector3 inertia;
      // Without this the inertia passed on would be unset. A unit cube of mass 1 gets about 1/6 on
      // each axis.
      s->calculateLocalInertia(1, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, s, inertia);
      fb::Vec3 p = BoxAt(i, n);
      info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
      auto b = std::make_unique<btRigidBody>(info);
      world_.addRigidBody(b.get(), kDyn, kDyn | kKin | kStatic | kTrig);
      bodies_.push_back(std::move(b));
    }
    for (int i = 0; i < n; ++i)
      movers_.push_back(addStatic(Shape(new btSphereShape(0.5f)), MoverAt(i, n, 0), true));
    for (int k = 0; k < kWarmupSteps; ++k) Step();
  }

  // The objects are destroyed before world_, being declared after it, so they must leave the world
  // while both still exist.
  ~RawScene() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
  }

  size_t Step() {
    ++step_;
    for (int i = 0; i < n_; ++i) {
      fb::Vec3 p = MoverAt(i, n_, step_);
      movers_[i]->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    }
    // Zero substeps makes Bullet advance once by exactly kDt, with no accumulated time or
    // interpolation.
    world_.stepSimulation(kDt, 0, kDt);
    size_t touching = 0;
    for (int i = 0, m = dispatcher_.getNumManifolds(); i < m; ++i) {
      btPersistentManifold* man = dispatcher_.getManifoldByIndexInternal(i);
      bool trigger =
          !man->getBody0()->hasContactResponse() || !man->getBody1()->hasContactResponse();
      for (int j = 0; j < man->getNumContacts(); ++j) {
        // Bullet also keeps points of pairs that are near but apart, with a positive distance. A
        // trigger pair counts only when it truly overlaps, a solid pair on any point, and each
        // manifold at most once.
        if (!trigger || man->getContactPoint(j).getDistance() < 0) {
          ++touching;
          break;
        }
      }
      if (trigger) man->clearManifold();
    }
    return touching;
  }

 private:
  // Takes ownership. shapes_ is declared before the objects and bodies, so it is destroyed after
  // them and no object outlives its shape.
  btCollisionShape* Shape(btCollisionShape* s) {
    shapes_.emplace_back(s);
    return s;
  }

  int n_;
  int step_ = 0;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<btCollisionObject*> movers_;
};

// Scene needs a constructor from n and a Step returning a count. Building and warm-up happen
// before the timed loop; the contacts reported are those of the last step.
template <class Scene>
void BM_Step(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  Scene scene(n);
  size_t contacts = 0;
  for (auto _ : state) contacts = scene.Step();
  benchmark::DoNotOptimize(contacts);
  state.SetItemsProcessed(state.iterations() * n);  // colliders per second: flat if linear
  state.counters["contacts"] = static_cast<double>(contacts);
}

// Both worlds stepped alternately in one loop, so machine noise hits them alike; the time shown
// is ours, "ratio" is ours over raw Bullet.
void BM_OverheadRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  int n = static_cast<int>(state.range(0));
  OurScene ours(n);
  RawScene raw(n);
  double oursTotal = 0, rawTotal = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(ours.Step());
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(raw.Step());
    auto t2 = Clock::now();
    double o = std::chrono::duration<double>(t1 - t0).count();
    oursTotal += o;
    rawTotal += std::chrono::duration<double>(t2 - t1).count();
    // Only our share is handed over as the iteration's time, which needs UseManualTime at
    // registration; otherwise the raw step would be included.
    state.SetIterationTime(o);
  }
  // A ratio of sums, not a mean of per-step ratios, so long steps weigh more: 3 s against 2 s
  // gives 1.5.
  state.counters["ratio"] = rawTotal > 0 ? oursTotal / rawTotal : 0;
}

BENCHMARK_TEMPLATE(BM_Step, OurScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Step, RawScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverheadRatio)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
