#include "app/TraceHash.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"

void TraceHash::Add(std::string_view bytes) {
  for (unsigned char c : bytes) hash_ = (hash_ ^ c) * 1099511628211ull;
}

void TraceHash::Add(uint64_t v) {
  for (int i = 0; i < 8; ++i, v >>= 8) hash_ = (hash_ ^ (v & 0xff)) * 1099511628211ull;
}

namespace {

// Positions to a tenth of a millimetre: the same game agrees to far better than that, and
// harmless last-bit noise of another optimisation level does not count as a different game.
uint64_t Quantised(float v) {
  return static_cast<uint64_t>(static_cast<int64_t>(std::llround(double(v) * 1e4)));
}

void Walk(TraceHash& t, const fb::GameObject& o, uint64_t depth) {
  t.Add(o.name());
  t.Add(depth);
  // An inactive subtree cannot move until it is switched on again, when it is hashed anew.
  if (!o.activeInHierarchy()) {
    t.Add(uint64_t{0});
    return;
  }
  fb::Vec3 p = o.transform().position();
  t.Add(Quantised(p.x));
  t.Add(Quantised(p.y));
  t.Add(Quantised(p.z));
  for (const fb::GameObject* c : o.children()) Walk(t, *c, depth + 1);
}

}  // namespace

void TraceHash::Frame(fb::Engine& e) {
  Add(e.clock().frameCount);
  Add(static_cast<uint64_t>(static_cast<int64_t>(e.activeScene())));
  Add(static_cast<uint64_t>(std::llround(e.clock().time * 1e6)));
  for (const fb::GameObject* r : SceneRoots(e.world())) Walk(*this, *r, 0);
  // Where the random stream stands, read from a copy so the game's own draws are untouched.
  fb::RandomSource copy = e.random();
  Add(copy.Next());
}

void TraceHash::Prefs(fb::Engine& e) {
  for (const auto& [key, value] : e.prefs().Entries()) {
    Add(key);
    Add(static_cast<uint64_t>(static_cast<int64_t>(value)));
  }
}
