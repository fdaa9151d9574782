// Our pair cache and dynamics world remove in constant time where Bullet searches; the order they
// leave behind must be Bullet's own, or the same scene would solve differently. Our trigger test
// skips Bullet's contact points; it must still say overlap exactly where Bullet's points would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/physics/Broadphase.h"
#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/PairCache.h"
#include "platform/physics/TriggerDispatcher.h"

namespace fb {
namespace {

std::vector<std::pair<int, int>> Pairs(btOverlappingPairCache& cache) {
  std::vector<std::pair<int, int>> out;
  const btBroadphasePairArray& a = cache.getOverlappingPairArray();
  for (int i = 0; i < a.size(); ++i)
    out.emplace_back(a[i].m_pProxy0->getUid(), a[i].m_pProxy1->getUid());
  return out;
}

TEST(BulletRemoval, PairCacheLeavesThePairsInBulletsOrder) {
  constexpr int kProxies = 24;
  std::vector<std::unique_ptr<btBroadphaseProxy>> proxies;
  for (int i = 0; i < kProxies; ++i) {
    proxies.push_back(
        std::make_unique<btBroadphaseProxy>(btVector3(0, 0, 0), btVector3(1, 1, 1), nullptr, 1, 1));
    proxies.back()->m_uniqueId = i + 1;
  }
  PairCache ours;
  btHashedOverlappingPairCache stock;
  // A hub touching everything (a street under its cars) and a scatter of smaller pairs.
  auto add = [&](int a, int b) {
    ours.addOverlappingPair(proxies[a].get(), proxies[b].get());
    stock.addOverlappingPair(proxies[a].get(), proxies[b].get());
  };
  for (int i = 1; i < kProxies; ++i) add(0, i);
  for (int i = 1; i < kProxies; ++i)
    for (int j = i + 1; j < kProxies; ++j)
      if ((i * 7 + j * 3) % 5 == 0) add(j, i);
  add(3, 0);  // already there
  ASSERT_EQ(Pairs(ours), Pairs(stock));

  ours.removeOverlappingPair(proxies[5].get(), proxies[0].get(), nullptr);
  stock.removeOverlappingPair(proxies[5].get(), proxies[0].get(), nullptr);
  ASSERT_EQ(Pairs(ours), Pairs(stock));
  for (int p : {7, 0, 23, 1, 12, 12, 2, 22}) {
    ours.cleanProxyFromPairs(proxies[p].get(), nullptr);
    ours.removeOverlappingPairsContainingProxy(proxies[p].get(), nullptr);
    stock.cleanProxyFromPairs(proxies[p].get(), nullptr);
    stock.removeOverlappingPairsContainingProxy(proxies[p].get(), nullptr);
    ASSERT_EQ(Pairs(ours), Pairs(stock)) << "after removing proxy " << p;
  }
  EXPECT_GT(ours.getNumOverlappingPairs(), 0);
  // A proxy that comes back meets its partners afresh.
  add(0, 7);
  add(7, 9);
  ASSERT_EQ(Pairs(ours), Pairs(stock));
  ours.removeOverlappingPairsContainingProxy(proxies[7].get(), nullptr);
  stock.removeOverlappingPairsContainingProxy(proxies[7].get(), nullptr);
  EXPECT_EQ(Pairs(ours), Pairs(stock));
}

TEST(BulletRemoval, DynamicsWorldLeavesItsBodiesInBulletsOrder) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld ours(&dispatcher, &broadphase, &solver, &config);
  btDbvtBroadphase stockBroadphase;
  btDiscreteDynamicsWorld stock(&dispatcher, &stockBroadphase, &solver, &config);
  btSphereShape shape(0.5f);
  std::vector<std::unique_ptr<btRigidBody>> a, b;
  for (int i = 0; i < 10; ++i) {
    for (auto* list : {&a, &b}) {
      btRigidBody::btRigidBodyConstructionInfo info(i == 4 ? 0.0f : 1.0f, nullptr, &shape);
      info.m_startWorldTransform.setOrigin(btVector3(3.0f * i, 0, 0));
      list->push_back(std::make_unique<btRigidBody>(info));
    }
    ours.addRigidBody(a.back().get(), 1, -1);
    stock.addRigidBody(b.back().get(), 1, -1);
  }
  auto same = [&] {
    const auto& x = ours.getNonStaticRigidBodies();
    const auto& y = stock.getNonStaticRigidBodies();
    if (x.size() != y.size()) return false;
    for (int i = 0; i < x.size(); ++i)
      if (x[i]->getWorldTransform().getOrigin() != y[i]->getWorldTransform().getOrigin())
        return false;
    return true;
  };
  ASSERT_TRUE(same());
  for (int i : {0, 9, 4, 5, 1}) {  // 4 is static: never in the list
    ours.removeRigidBody(a[i].get());
    stock.removeRigidBody(b[i].get());
    ASSERT_TRUE(same()) << "after removing body " << i;
  }
  ours.addRigidBody(a[0].get(), 1, -1);
  stock.addRigidBody(b[0].get(), 1, -1);
  ours.removeRigidBody(a[3].get());
  stock.removeRigidBody(b[3].get());
  EXPECT_TRUE(same());
  // All at once only when the list is every object in the world, each once; else nothing moves.
  EXPECT_FALSE(ours.RemoveAll({a[2].get(), a[6].get(), a[7].get(), a[8].get(), a[8].get()}));
  EXPECT_FALSE(ours.RemoveAll({a[2].get(), a[6].get(), a[7].get(), a[8].get(), a[1].get()}));
  EXPECT_FALSE(ours.RemoveAll({a[2].get(), a[6].get(), a[7].get(), a[8].get()}));
  ASSERT_EQ(ours.getNumCollisionObjects(), 5);
  EXPECT_TRUE(same());
  for (int i : {2, 6, 7, 8, 0}) {
    ours.removeRigidBody(a[i].get());
    stock.removeRigidBody(b[i].get());
  }
  EXPECT_EQ(ours.getNonStaticRigidBodies().size(), 0);
  EXPECT_EQ(ours.getNumCollisionObjects(), 0);
  // Everything at once, then the world fills and empties body by body as before.
  for (int i : {3, 5, 7}) ours.addRigidBody(a[i].get(), 1, -1);
  ASSERT_TRUE(ours.RemoveAll({a[5].get(), a[3].get(), a[7].get()}));
  EXPECT_EQ(ours.getNonStaticRigidBodies().size(), 0);
  EXPECT_EQ(ours.getNumCollisionObjects(), 0);
  for (int i : {3, 5, 7}) {
    EXPECT_FALSE(a[i]->isInWorld());
    EXPECT_EQ(a[i]->getBroadphaseHandle(), nullptr);
  }
  for (int i : {7, 3}) {
    ours.addRigidBody(a[i].get(), 1, -1);
    stock.addRigidBody(b[i].get(), 1, -1);
  }
  ours.removeRigidBody(a[7].get());
  stock.removeRigidBody(b[7].get());
  EXPECT_TRUE(same());
  ours.removeRigidBody(a[3].get());
  stock.removeRigidBody(b[3].get());
  EXPECT_EQ(ours.getNumCollisionObjects(), 0);
}

// A street of resting statics and falling boxes, on either broadphase.
template <class Tree>
struct Street {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  PairCache pairs;
  Tree broadphase{&pairs};
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape floorShape{btVector3(50, 0.5f, 50)};
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  Street() { world.setGravity(btVector3(0, -9.81f, 0)); }
  ~Street() {
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
      world.removeCollisionObject(world.getCollisionObjectArray()[i]);
  }
  void AddStatic(btCollisionShape* shape, btVector3 at) {
    statics.push_back(std::make_unique<btCollisionObject>());
    statics.back()->setCollisionShape(shape);
    statics.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    world.addCollisionObject(statics.back().get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }
  void Build(float shift) {
    AddStatic(&floorShape, btVector3(0, -0.5f, 0));
    for (int i = 0; i < 40; ++i) {
      AddStatic(&box, btVector3(2.0f * i - 40, 0.5f, 3));
      btVector3 inertia;
      box.calculateLocalInertia(1, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &box, inertia);
      info.m_startWorldTransform.setOrigin(btVector3(1.1f * i - 22 + shift, 1.0f + 0.7f * i, 0));
      info.m_startWorldTransform.setRotation(btQuaternion(btVector3(0, 1, 0), 0.3f * i));
      bodies.push_back(std::make_unique<btRigidBody>(info));
      world.addRigidBody(bodies.back().get());
    }
  }
  void Step(int n) {
    for (int i = 0; i < n; ++i) world.stepSimulation(0.02f, 0, 0.02f);
  }
  std::vector<float> Poses() const {
    std::vector<float> out;
    for (const auto& b : bodies) {
      if (!b->isInWorld()) continue;
      const btTransform& t = b->getWorldTransform();
      for (int k = 0; k < 3; ++k) out.push_back(t.getOrigin()[k]);
      out.push_back(t.getRotation().w());
    }
    return out;
  }
};

// Dropping a whole tree at once must leave the pair cache, the trees' own bookkeeping and so the
// next scene's simulation exactly as removing the objects one by one does.
TEST(BulletRemoval, BroadphaseLettingGoOfAWholeTreeSolvesTheNextSceneAlike) {
  for (bool keepFloor : {false, true}) {
    Street<btDbvtBroadphase> stock;
    Street<Broadphase> ours;
    stock.Build(0);
    ours.Build(0);
    stock.Step(90);  // the statics have moved to the resting tree, the boxes have landed
    ours.Step(90);
    ASSERT_EQ(Pairs(*ours.broadphase.getOverlappingPairCache()),
              Pairs(*stock.broadphase.getOverlappingPairCache()));

    // Unload: every object goes, or all but the floor; bodies first, as a scene's roots would.
    auto leaving = [&](auto& street) {
      std::vector<btCollisionObject*> out;
      for (auto& b : street.bodies) out.push_back(b.get());
      for (size_t i = keepFloor ? 1 : 0; i < street.statics.size(); ++i)
        out.push_back(street.statics[i].get());
      return out;
    };
    for (btCollisionObject* o : leaving(stock)) stock.world.removeCollisionObject(o);
    std::vector<btBroadphaseProxy*> proxies;
    for (btCollisionObject* o : leaving(ours)) proxies.push_back(o->getBroadphaseHandle());
    ours.broadphase.BeginRemovals(proxies, &ours.dispatcher);
    // As the engine removes them: all at once when everything goes.
    const std::vector<btCollisionObject*> gone = leaving(ours);
    ASSERT_EQ(ours.world.RemoveAll(gone), !keepFloor);
    if (keepFloor)
      for (btCollisionObject* o : gone) ours.world.removeCollisionObject(o);
    ours.broadphase.EndRemovals();
    ASSERT_EQ(ours.world.getNumCollisionObjects(), keepFloor ? 1 : 0);
    ASSERT_EQ(ours.broadphase.getOverlappingPairCache()->getNumOverlappingPairs(), 0);

    // The next scene, loaded and run in both.
    stock.Build(0.37f);
    ours.Build(0.37f);
    for (int round = 0; round < 4; ++round) {
      stock.Step(30);
      ours.Step(30);
      ASSERT_EQ(ours.Poses(), stock.Poses()) << "keepFloor " << keepFloor << " round " << round;
      ASSERT_EQ(Pairs(*ours.broadphase.getOverlappingPairCache()),
                Pairs(*stock.broadphase.getOverlappingPairCache()));
    }
  }
}

// Bullet's verdict: its pair algorithm leaves a point with a negative distance.
bool StockOverlap(btCollisionShape* a, const btTransform& ta, btCollisionShape* b,
                  const btTransform& tb) {
  struct Deepest : btCollisionWorld::ContactResultCallback {
    btScalar deepest = BT_LARGE_FLOAT;
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      deepest = std::min(deepest, p.getDistance());
      return 0;
    }
  };
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  btCollisionObject oa, ob;
  oa.setCollisionShape(a);
  oa.setWorldTransform(ta);
  ob.setCollisionShape(b);
  ob.setWorldTransform(tb);
  Deepest cb;
  world.contactPairTest(&oa, &ob, cb);
  return cb.deepest < 0;
}

TEST(BulletRemoval, TriggerOverlapAgreesWithBulletsContactPoints) {
  // The shapes and margins colliders are built with; the hull is a wedge.
  btSphereShape sphere(1.0f);
  btBoxShape box(btVector3(1.5f, 0.5f, 2.0f));
  box.setMargin(0.04f);
  btCapsuleShape capsule(0.35f, 0.1f);
  btConvexHullShape hull;
  for (btVector3 p : {btVector3(-1, 0, -1), btVector3(1, 0, -1), btVector3(-1, 0, 1),
                      btVector3(1, 0, 1), btVector3(0, 1.2f, 0)})
    hull.addPoint(p);
  hull.setMargin(0.01f);
  const std::vector<std::pair<btConvexShape*, btConvexShape*>> pairs = {
      {&sphere, &box},  {&box, &sphere},      {&capsule, &box},  {&hull, &box}, {&sphere, &capsule},
      {&hull, &sphere}, {&capsule, &capsule}, {&hull, &capsule}, {&hull, &hull}};
  // From deep inside to clear of each other, head-on, across an edge and past a corner.
  const std::vector<btVector3> directions = {btVector3(1, 0, 0), btVector3(0, 1, 1).normalized(),
                                             btVector3(1, -1, 1).normalized()};
  const btTransform ta(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(0.2f, 0, 0));
  const btQuaternion turned(btVector3(1, 0, 1).normalized(), 0.7f);
  int overlaps = 0, apart = 0;
  for (auto [a, b] : pairs)
    for (const btVector3& d : directions)
      for (float dist = 0.0f; dist < 4.5f; dist += 0.0937f) {
        const btTransform tb(turned, ta.getOrigin() + d * dist);
        const bool ours = TriggerDispatcher::Overlap(*a, ta, *b, tb);
        EXPECT_EQ(ours, StockOverlap(a, ta, b, tb))
            << a->getName() << " vs " << b->getName() << " at " << dist << " along (" << d.x()
            << ", " << d.y() << ", " << d.z() << ")";
        ++(ours ? overlaps : apart);
      }
  // The sweep must reach both sides of every boundary, or it shows nothing.
  EXPECT_GT(overlaps, 100);
  EXPECT_GT(apart, 100);
}

}  // namespace
}  // namespace fb
