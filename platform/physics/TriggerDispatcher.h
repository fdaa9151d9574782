#pragma once
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace fb {

// A trigger only asks whether it overlaps, yet Bullet's general convex pair computes contact points
// and, for deep overlaps (a zone around a target, a hunter inside it), a penetration depth by EPA
// every step. This dispatcher answers such pairs with a distance query alone and keeps no
// manifold for them. Pairs Bullet handles cheaply and exactly (box-box, sphere-sphere) and pairs
// with a compound side still go through Bullet, whose manifolds the caller reads as before.
class TriggerDispatcher : public btCollisionDispatcher {
 public:
  explicit TriggerDispatcher(btCollisionConfiguration* config);

  // Whether two convex shapes at these poses overlap, counting their margins: what a manifold
  // point with a negative distance would say.
  static bool Overlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                      const btTransform& tb);

  // The trigger pairs answered here that overlapped in the last dispatch.
  const std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>>& Overlaps()
      const {
    return overlaps_;
  }

  void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;
  // Counts the manifolds ever made, so a caller can tell that none is new since it last looked.
  btPersistentManifold* getNewManifold(const btCollisionObject* b0,
                                       const btCollisionObject* b1) override;
  uint64_t manifoldsMade() const { return manifoldsMade_; }

 private:
  static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                   const btDispatcherInfo& info);

  std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> overlaps_;
  uint64_t manifoldsMade_ = 0;
};

}  // namespace fb
