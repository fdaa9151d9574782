#include "platform/physics/PairCache.h"

#include <algorithm>
#include <vector>

namespace fb {

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0,
                                                btBroadphaseProxy* proxy1) {
  // Most pairs a moved collider's query finds are refused by the filter (statics meet no
  // statics): those cost the test alone, as in Bullet's own cache, and no count of pairs.
  if (!needsBroadphaseCollision(proxy0, proxy1)) return nullptr;
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
  if (getNumOverlappingPairs() > before) {
    partners_[proxy0].insert(proxy1);
    partners_[proxy1].insert(proxy0);
  }
  return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                       btDispatcher* dispatcher) {
  const int before = getNumOverlappingPairs();
  void* user = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
  if (getNumOverlappingPairs() < before) {
    Unlink(proxy0, proxy1);
    Unlink(proxy1, proxy0);
  }
  return user;
}

void PairCache::Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  auto it = partners_.find(a);
  if (it == partners_.end()) return;
  it->second.erase(b);
  if (it->second.empty()) partners_.erase(it);
}

std::vector<int> PairCache::IndicesOf(btBroadphaseProxy* proxy) {
  std::vector<int> indices;
  auto it = partners_.find(proxy);
  if (it == partners_.end()) return indices;
  btBroadphasePair* first = getOverlappingPairArrayPtr();
  for (btBroadphaseProxy* other : it->second)
    if (btBroadphasePair* p = findPair(proxy, other))
      indices.push_back(static_cast<int>(p - first));
  std::sort(indices.begin(), indices.end());
  return indices;
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const std::vector<int> indices = IndicesOf(proxy);
  btBroadphasePair* first = getOverlappingPairArrayPtr();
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
  partners_.erase(proxy);
}

void PairCache::RemoveAllPairs(btDispatcher* dispatcher) {
  // From the last, so no pair is moved to fill a gap.
  for (int i = getNumOverlappingPairs() - 1; i >= 0; --i) {
    const btBroadphasePair& pair = getOverlappingPairArrayPtr()[i];
    btHashedOverlappingPairCache::removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
  }
  partners_.clear();
}

}  // namespace fb
