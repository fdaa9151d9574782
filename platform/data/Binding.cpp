/*
 * Carries out a stored call on the first matching component of the target, and renders the same
 * binding as text. Invoke throws when a piece is missing, while Describe puts in a placeholder and
 * so also works on an incomplete binding.
 */
#include "platform/data/Binding.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeInfo.h"

namespace fb {

void Binding::Invoke() const {
  if (!type || !operation) throw Fault("binding has no operation");
  GameObject& o = *target;  // MissingReferenceFault when the target is gone
  for (auto& c : o.components()) {
    if (type->isInstance(*c)) {
      // Returning straight after the call means the loop never goes on over a component list that
      // the operation may have changed.
      operation->invoke(*c, arg);
      return;
    }
  }
  throw MissingReferenceFault("no " + type->name + " on " + o.path());
}

std::string Binding::Describe() const {
  GameObject* o = target.Get();
  std::string s = (o ? o->path() : std::string("(missing)")) + ":" + (type ? type->name : "?") +
                  "." + (operation ? operation->name : "?");
  if (operation && operation->takesInt) s += "(" + std::to_string(arg) + ")";
  return s;
}

}  // namespace fb
