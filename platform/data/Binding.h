#pragma once
#include <string>

#include "platform/core/Handle.h"

namespace fb {

struct OperationInfo;
struct TypeInfo;

// A button's or animation's call of a public operation by name: target object, component type,
// operation and, for operations that take one, an integer argument.
struct Binding {
  ObjectRef target;
  const TypeInfo* type = nullptr;
  const OperationInfo* operation = nullptr;
  int arg = 0;

  // Calls the operation on the target's first component of the type. Faults propagate to the
  // caller's guard (a missing target is a MissingReferenceFault).
  void Invoke() const;
  std::string Describe() const;
};

}  // namespace fb
