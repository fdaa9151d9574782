#pragma once
#include <memory>
#include <type_traits>

namespace fb {

class Component;
class World;

bool GuardedCall(World& w, const Component* c, const char* what, void (*call)(void*), void* f);

// World::Guard for code that holds only a World&: runs `f` as a call into game code, and a
// fault is logged with the component's type and path; false when it faulted.
template <class F>
bool Guard(World& w, const Component* c, const char* what, F&& f) {
  using Fn = std::remove_reference_t<F>;
  return GuardedCall(
      w, c, what, [](void* p) { (*static_cast<Fn*>(p))(); },
      const_cast<void*>(static_cast<const void*>(std::addressof(f))));
}

}  // namespace fb
