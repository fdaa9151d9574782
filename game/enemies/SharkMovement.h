#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// Chases the player: a fixed step per frame straight at it, turning smoothly to face it.
class SharkMovement : public fb::Component {
 public:
  static constexpr float kStep = 0.05f;  // per frame, not scaled: the pause flag stops it

  void Start() override;
  void Update() override;

 private:
  fb::TransformRef Player;
};

}  // namespace game
