#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// The flag that lets the player swim, the chasers chase and the clock run.
class AllowPlayerMove : public fb::Component {
 public:
  static inline fb::Ref<AllowPlayerMove> instance;
  bool isMove = false;

  void Start() override;
  void Movementallowed() { isMove = true; }
  void NotMovementallowed() { isMove = false; }
};

}  // namespace game
