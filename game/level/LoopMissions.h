#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace fb {
class Transform;
}

namespace game {

class LookAtTargetController;

// A checkpoint chain: its children, in order, are the checkpoints; the current one is switched on
// and handed to the direction arrow.
class LoopMissions : public fb::Component {
 public:
  fb::List<fb::TransformRef> CheckPoints;
  int current = 0;

  void OnEnable() override;
  void AssignNewTarget();
  void currentAdd(int value);
  fb::Transform& Current();
  void InitializeNewTarget(LookAtTargetController&) {}
  // Checkpoints after the current one (0 on the last).
  int Remaining() const { return CheckPoints.Count() - 1 - current; }
};

}  // namespace game
