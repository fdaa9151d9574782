#pragma once
#include <btBulletCollisionCommon.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fb {

// Bullet's hashed pair cache finds the pairs of one proxy by walking every pair there is, so
// removing n objects costs n times the pair count. This one also knows each proxy's partners, and
// removes and cleans a proxy's pairs in the order Bullet would, so the simulation is unchanged.
class PairCache : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0,
                                       btBroadphaseProxy* proxy1) override;
  void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                              btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                             btDispatcher* dispatcher) override;
  // Every pair goes, each freed as its removal would free it. The cache ends as removing every
  // proxy leaves it, whatever the order: empty, with its tables' sizes kept.
  void RemoveAllPairs(btDispatcher* dispatcher);

 private:
  // Where the proxy's pairs sit in the pair array now, ascending.
  std::vector<int> IndicesOf(btBroadphaseProxy* proxy);
  void Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b);

  std::unordered_map<btBroadphaseProxy*, std::unordered_set<btBroadphaseProxy*>> partners_;
};

}  // namespace fb
