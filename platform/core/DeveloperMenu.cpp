#include "platform/core/DeveloperMenu.h"

#include <algorithm>

#include "platform/core/GuardedCall.h"
#include "platform/core/RunServices.h"

namespace fb {

namespace {
std::vector<DeveloperMenu::Entry>& Store() {
  static std::vector<DeveloperMenu::Entry> entries;
  return entries;
}
}  // namespace

void DeveloperMenu::Add(const Component& owner, std::string label, std::function<void()> action) {
  // The entry only names its owner (for lifetime and fault messages); it never changes it.
  Store().push_back(
      {Ref<Component>(const_cast<Component*>(&owner)), std::move(label), std::move(action)});
}

const std::vector<DeveloperMenu::Entry>& DeveloperMenu::Entries() {
  // Handles carry run-unique generations, so entries of an earlier run drop here too.
  auto& s = Store();
  s.erase(std::remove_if(s.begin(), s.end(), [](const Entry& e) { return e.owner == nullptr; }),
          s.end());
  return s;
}

void DeveloperMenu::Press(size_t i) {
  const auto& entries = Entries();
  if (i >= entries.size()) return;
  Entry e = entries[i];  // the action may add or drop entries
  RunServices* engine = RunServices::Current();
  if (!engine) return;
  Guard(engine->world(), e.owner.Get(), "developer menu", [&] { e.action(); });
}

}  // namespace fb
