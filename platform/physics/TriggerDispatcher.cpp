#include "platform/physics/TriggerDispatcher.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

namespace fb {
namespace {

bool IsTrigger(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Pairs worth answering here: convex on both sides, and not a pair Bullet already solves in
// closed form.
bool Answerable(const btCollisionShape* a, const btCollisionShape* b) {
  if (!a->isConvex() || !b->isConvex()) return false;
  const int ta = a->getShapeType(), tb = b->getShapeType();
  if (ta == tb && (ta == BOX_SHAPE_PROXYTYPE || ta == SPHERE_SHAPE_PROXYTYPE)) return false;
  return true;
}

// A sphere's core is its centre, so against a box the core distance is the centre's distance
// from the box's core: the same criterion as below, in closed form.
bool SphereBoxOverlap(const btSphereShape& sphere, const btTransform& ts, const btBoxShape& box,
                      const btTransform& tb) {
  const btVector3 p = tb.invXform(ts.getOrigin());
  const btVector3& h = box.getHalfExtentsWithoutMargin();
  btVector3 outside(0, 0, 0);
  for (int i = 0; i < 3; ++i) outside[i] = std::max(std::fabs(p[i]) - h[i], btScalar(0));
  const btScalar reach = sphere.getMargin() + box.getMargin();
  return outside.length2() < reach * reach;
}

}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* config)
    : btCollisionDispatcher(config) {
  setNearCallback(&TriggerDispatcher::Near);
}

bool TriggerDispatcher::Overlap(const btConvexShape& a, const btTransform& ta,
                                const btConvexShape& b, const btTransform& tb) {
  if (a.getShapeType() == SPHERE_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE)
    return SphereBoxOverlap(static_cast<const btSphereShape&>(a), ta,
                            static_cast<const btBoxShape&>(b), tb);
  if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    return SphereBoxOverlap(static_cast<const btSphereShape&>(b), tb,
                            static_cast<const btBoxShape&>(a), ta);
  // Bullet's own pair test: the distance between the shapes' cores against their margins.
  btGjkEpaSolver2::sResults r;
  const btVector3 guess = tb.getOrigin() - ta.getOrigin();
  if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, r))
    return r.distance < a.getMargin() + b.getMargin();
  if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  // GJK gave up (degenerate shapes); let the full solver decide.
  return btGjkEpaSolver2::Penetration(&a, ta, &b, tb, guess, r);
}

void TriggerDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                  const btDispatcherInfo& info,
                                                  btDispatcher* dispatcher) {
  overlaps_.clear();
  btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
}

btPersistentManifold* TriggerDispatcher::getNewManifold(const btCollisionObject* b0,
                                                        const btCollisionObject* b1) {
  ++manifoldsMade_;
  return btCollisionDispatcher::getNewManifold(b0, b1);
}

void TriggerDispatcher::Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
  // A pair that already has Bullet's algorithm keeps it, so no pair is answered two ways.
  if (pair.m_algorithm) {
    defaultNearCallback(pair, dispatcher, info);
    return;
  }
  auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const btCollisionShape* s0 = o0->getCollisionShape();
  const btCollisionShape* s1 = o1->getCollisionShape();
  if (!(IsTrigger(o0) || IsTrigger(o1)) || !Answerable(s0, s1)) {
    defaultNearCallback(pair, dispatcher, info);
    return;
  }
  if (!dispatcher.needsCollision(o0, o1)) return;
  if (Overlap(*static_cast<const btConvexShape*>(s0), o0->getWorldTransform(),
              *static_cast<const btConvexShape*>(s1), o1->getWorldTransform()))
    static_cast<TriggerDispatcher&>(dispatcher).overlaps_.emplace_back(o0, o1);
}

}  // namespace fb
