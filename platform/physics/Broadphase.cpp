#include "platform/physics/Broadphase.h"

#include <limits>

namespace fb {

Broadphase::~Broadphase() {
  FreeDropped(std::numeric_limits<int>::max());
}

int Broadphase::FreeDropped(int budget) {
  for (; budget > 0 && !droppedProxies_.empty(); --budget) {
    btAlignedFree(droppedProxies_.back());
    droppedProxies_.pop_back();
  }
  for (; budget > 0 && !dropped_.empty(); --budget) {
    btDbvtNode* node = dropped_.back();
    dropped_.pop_back();
    if (node->isinternal()) {
      dropped_.push_back(node->childs[0]);
      dropped_.push_back(node->childs[1]);
    }
    btAlignedFree(node);
  }
  return budget;
}

int Broadphase::TreeOf(const btBroadphaseProxy* proxy) {
  return static_cast<const btDbvtProxy*>(proxy)->stage == STAGECOUNT ? 1 : 0;
}

void Broadphase::BeginRemovals(const std::vector<btBroadphaseProxy*>& leaving,
                               btDispatcher* dispatcher) {
  int count[2] = {0, 0};
  for (const btBroadphaseProxy* p : leaving) ++count[TreeOf(p)];
  size_t dropping = 0;
  for (int t = 0; t < 2; ++t) {
    dropping_[t] = count[t] > 0 && count[t] == m_sets[t].m_leaves;
    if (dropping_[t]) dropping += static_cast<size_t>(count[t]);
  }
  droppedProxies_.reserve(droppedProxies_.size() + dropping);  // both trees' at once
  pairsGone_ = count[0] == m_sets[0].m_leaves && count[1] == m_sets[1].m_leaves;
  if (pairsGone_) pairs_->RemoveAllPairs(dispatcher);
}

bool Broadphase::EndRemovals() {
  pairsGone_ = false;
  bool dropped = false;
  for (int t = 0; t < 2; ++t) {
    if (!dropping_[t]) continue;
    dropping_[t] = false;
    dropped = true;
    // Left as removing every leaf would leave it: empty, its optimisation path, lookahead, spare
    // node and query stack kept (clearing would reset the first two and free the last two).
    btDbvt& tree = m_sets[t];
    if (tree.m_root) dropped_.push_back(tree.m_root);
    tree.m_root = nullptr;
    tree.m_leaves = 0;
    // The moving tree's proxies sit in the stage lists below STAGECOUNT, the resting tree's in
    // the last one.
    const int from = t == 0 ? 0 : STAGECOUNT, to = t == 0 ? STAGECOUNT : STAGECOUNT + 1;
    for (int s = from; s < to; ++s) m_stageRoots[s] = nullptr;
  }
  return dropped;
}

void Broadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
  if (!dropping_[TreeOf(absproxy)]) {
    btDbvtBroadphase::destroyProxy(absproxy, dispatcher);
    return;
  }
  // Bullet's own removal, less the tree update: the tree goes whole at the end.
  // Its stage list is emptied whole at the end too, so its neighbours are left alone.
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  if (!pairsGone_) m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
  droppedProxies_.push_back(proxy);
  m_needcleanup = true;
}

}  // namespace fb
