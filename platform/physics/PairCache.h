#pragma once
#include <btBulletCollisionCommon.h>

#include <unordered_map>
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
  // proxy leaves it, whatever the order: empty, with its tables' sizes kept. The partner lists
  // it let go of are freed later, by FreeReleased.
  void RemoveAllPairs(btDispatcher* dispatcher);
  // Frees up to `budget` entries of the partner lists RemoveAllPairs let go of; returns what is
  // left of the budget.
  int FreeReleased(int budget);

 private:
  // Each pair has two links in one flat array, 2k in its first proxy's list naming the second
  // and 2k + 1 the other way round, and keeps k in its spare field (Bullet's dbvt broadphase
  // leaves it alone): adding and removing a pair cost no allocation, and letting go of every
  // pair at once frees only the list heads, where a set per proxy cost a free per partner.
  struct Link {
    btBroadphaseProxy* other = nullptr;
    int prev = -1, next = -1;
  };
  // Where the proxy's pairs sit in the pair array now, ascending.
  std::vector<int> IndicesOf(btBroadphaseProxy* proxy);
  void Push(btBroadphaseProxy* owner, int link, btBroadphaseProxy* other);
  void Unlink(btBroadphaseProxy* owner, int link);

  std::vector<Link> links_;
  std::vector<int> freePairs_;
  std::unordered_map<btBroadphaseProxy*, int> heads_;  // first link of each proxy with pairs
  // Lists of heads let go of whole: an unload's frame would otherwise free an entry per proxy.
  std::vector<std::unordered_map<btBroadphaseProxy*, int>> released_;
};

}  // namespace fb
