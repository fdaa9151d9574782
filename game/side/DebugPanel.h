#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace game {

// Debug toggles: each button passes its index into `ButtonsDebug`. The same toggles appear on the
// developer overlay of the window build, one per entry.
class DebugPanel : public fb::Component {
 public:
  fb::List<fb::ObjectRef> ButtonsDebug;

  void Awake() override;

  // Inverts the own active flag of entry `bu`.
  void All(int bu);
};

}  // namespace game
