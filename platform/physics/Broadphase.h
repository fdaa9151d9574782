#pragma once
#include <btBulletCollisionCommon.h>

#include <vector>

#include "platform/physics/PairCache.h"

namespace fb {

// Bullet's tree broadphase, able to let go of many proxies at once. Removing a proxy rebalances
// its tree, so unloading a scene one proxy at a time costs a tree update for each. When every
// proxy of one of the two trees (moving, resting) goes, that tree is dropped whole instead; pairs
// are removed proxy by proxy in the order given, or all at once when every proxy goes, so the pair
// cache ends as Bullet leaves it. A dropped tree's nodes and its proxies are freed a batch per step
// afterwards (FreeDropped), so the unload's own frame does not pay a free for each of them.
class Broadphase : public btDbvtBroadphase {
 public:
  explicit Broadphase(PairCache* pairs) : btDbvtBroadphase(pairs), pairs_(pairs) {}
  ~Broadphase() override;
  Broadphase(const Broadphase&) = delete;
  Broadphase& operator=(const Broadphase&) = delete;

  // Bracket the removal of exactly these proxies, in this order.
  void BeginRemovals(const std::vector<btBroadphaseProxy*>& leaving, btDispatcher* dispatcher);
  // True when a tree was dropped whole: a scene went, and its nodes wait for FreeDropped.
  bool EndRemovals();
  // Frees up to `budget` nodes and proxies of the trees dropped whole; returns what is left of
  // the budget.
  int FreeDropped(int budget);

  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

 private:
  static int TreeOf(const btBroadphaseProxy* proxy);

  PairCache* pairs_;
  bool dropping_[2] = {false, false};
  bool pairsGone_ = false;
  std::vector<btDbvtNode*> dropped_;  // nodes of dropped trees still to free, with their subtrees
  std::vector<btDbvtProxy*> droppedProxies_;  // their proxies, unlinked, still to free
};

}  // namespace fb
