#include "platform/physics/PairCache.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace fb {

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0,
                                                btBroadphaseProxy* proxy1) {
  // Most pairs a moved collider's query finds are refused by the filter (statics meet no
  // statics): those cost the test alone, as in Bullet's own cache, and no count of pairs.
  if (!needsBroadphaseCollision(proxy0, proxy1)) return nullptr;
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
  if (pair && getNumOverlappingPairs() > before) {
    int k;
    if (!freePairs_.empty()) {
      k = freePairs_.back();
      freePairs_.pop_back();
    } else {
      k = static_cast<int>(links_.size() / 2);
      links_.resize(links_.size() + 2);
    }
    pair->m_internalTmpValue = k;
    Push(proxy0, 2 * k, proxy1);
    Push(proxy1, 2 * k + 1, proxy0);
  }
  return pair;
}

void PairCache::Push(btBroadphaseProxy* owner, int link, btBroadphaseProxy* other) {
  auto [it, fresh] = heads_.try_emplace(owner, -1);
  Link& l = links_[static_cast<size_t>(link)];
  l.other = other;
  l.prev = -1;
  l.next = it->second;
  if (l.next >= 0) links_[static_cast<size_t>(l.next)].prev = link;
  it->second = link;
}

void PairCache::Unlink(btBroadphaseProxy* owner, int link) {
  const Link& l = links_[static_cast<size_t>(link)];
  if (l.next >= 0) links_[static_cast<size_t>(l.next)].prev = l.prev;
  if (l.prev >= 0) {
    links_[static_cast<size_t>(l.prev)].next = l.next;
  } else if (l.next >= 0) {
    heads_[owner] = l.next;
  } else {
    heads_.erase(owner);
  }
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                       btDispatcher* dispatcher) {
  const btBroadphasePair* found = findPair(proxy0, proxy1);
  const int k = found ? found->m_internalTmpValue : -1;
  const int before = getNumOverlappingPairs();
  void* user = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
  if (k >= 0 && getNumOverlappingPairs() < before) {
    // Link 2k sits in the list of the proxy that link 2k + 1 names, and the other way round.
    btBroadphaseProxy* first = links_[static_cast<size_t>(2 * k + 1)].other;
    btBroadphaseProxy* second = links_[static_cast<size_t>(2 * k)].other;
    Unlink(first, 2 * k);
    Unlink(second, 2 * k + 1);
    freePairs_.push_back(k);
  }
  return user;
}

std::vector<int> PairCache::IndicesOf(btBroadphaseProxy* proxy) {
  std::vector<int> indices;
  auto it = heads_.find(proxy);
  if (it == heads_.end()) return indices;
  btBroadphasePair* first = getOverlappingPairArrayPtr();
  for (int l = it->second; l >= 0; l = links_[static_cast<size_t>(l)].next)
    if (btBroadphasePair* p = findPair(proxy, links_[static_cast<size_t>(l)].other))
      indices.push_back(static_cast<int>(p - first));
  std::sort(indices.begin(), indices.end());
  return indices;
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const std::vector<int> indices = IndicesOf(proxy);
  btBroadphasePair* first = getOverlappingPairArrayPtr();
  // Cleaning frees a pair's algorithm but leaves the pair in its slot, so the indices stay valid
  // throughout.
  for (int i : indices) cleanOverlappingPair(first[i], dispatcher);
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                      btDispatcher* dispatcher) {
  const std::vector<int> indices = IndicesOf(proxy);
  // Bullet walks the array upwards and refills a removed slot with the last pair; when that last
  // pair is one of ours it goes next, from the same slot.
  size_t next = 0, end = indices.size();
  while (next < end) {
    const int at = indices[next];
    const int last = getNumOverlappingPairs() - 1;
    btBroadphasePair& pair = getOverlappingPairArrayPtr()[at];
    removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
    if (at != last && indices[end - 1] == last) {
      --end;  // it now sits at `at`
    } else {
      ++next;
    }
  }
}

void PairCache::RemoveAllPairs(btDispatcher* dispatcher) {
  // Each pair freed as its own removal would free it, from the last so the frees come in the
  // order they did; the hash chains are then emptied at once instead of unlinked pair by pair.
  btBroadphasePairArray& pairs = getOverlappingPairArray();
  for (int i = pairs.size() - 1; i >= 0; --i) {
    btBroadphasePair& pair = pairs[i];
    cleanOverlappingPair(pair, dispatcher);
    if (m_ghostPairCallback)
      m_ghostPairCallback->removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
  }
  pairs.resize(0);
  for (int i = 0; i < m_hashTable.size(); ++i) m_hashTable[i] = BT_NULL_PAIR;
  links_.clear();
  freePairs_.clear();
  if (!heads_.empty()) released_.push_back(std::exchange(heads_, {}));
}

int PairCache::FreeReleased(int budget) {
  while (budget > 0 && !released_.empty()) {
    auto& heads = released_.back();
    for (; budget > 0 && !heads.empty(); --budget) heads.erase(heads.begin());
    if (!heads.empty()) break;
    // Its table of buckets serves the next scene's proxies if none has come yet: freeing it
    // would also set off the allocator's sweep of every small block freed so far.
    if (heads_.empty()) heads_.swap(heads);
    released_.pop_back();
  }
  return budget;
}

}  // namespace fb
