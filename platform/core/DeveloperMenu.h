#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"

namespace fb {

class Component;

// Buttons a component offers on the window build's developer overlay (F1). An entry lives as long
// as the component that added it; pressing it is a guarded call, logged against that component.
struct DeveloperMenu {
  struct Entry {
    Ref<Component> owner;
    std::string label;
    std::function<void()> action;
  };

  static void Add(const Component& owner, std::string label, std::function<void()> action);
  // Entries whose owner still lives, in the order they were added.
  static const std::vector<Entry>& Entries();
  // Runs entry i's action inside the engine's fault guard; an index past the end does nothing.
  static void Press(size_t i);
};

}  // namespace fb
