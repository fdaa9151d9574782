// Our pair cache and dynamics world remove in constant time where Bullet searches; the order they
// leave behind must be Bullet's own, or the same scene would solve differently. Our trigger test
// skips Bullet's contact points; it must still say overlap exactly where Bullet's points would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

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
    proxies.push_back(std::make_unique<btBroadphaseProxy>(btVector3(0, 0, 0), btVector3(1, 1, 1),
                                                          nullptr, 1, 1));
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
  for (int i : {2, 6, 7, 8, 0}) {
    ours.removeRigidBody(a[i].get());
    stock.removeRigidBody(b[i].get());
  }
  EXPECT_EQ(ours.getNonStaticRigidBodies().size(), 0);
  EXPECT_EQ(ours.getNumCollisionObjects(), 0);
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
      {&sphere, &box},  {&box, &sphere},   {&capsule, &box},    {&hull, &box},    {&sphere, &capsule},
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
            << a->getName() << " vs " << b->getName() << " at " << dist << " along ("
            << d.x() << ", " << d.y() << ", " << d.z() << ")";
        ++(ours ? overlaps : apart);
      }
  // The sweep must reach both sides of every boundary, or it shows nothing.
  EXPECT_GT(overlaps, 100);
  EXPECT_GT(apart, 100);
}

}  // namespace
}  // namespace fb
