#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// Chases the player: a fixed step per frame straight at it, turning smoothly to face it. The
// step stops where the chaser's solid body would touch the shark's, so a crowd of hunters
// rings the shark instead of sitting inside it; never farther off than within a hunter's reach.
class SharkMovement : public fb::Component {
 public:
  static constexpr float kStep = 0.05f;  // per frame, not scaled: the pause flag stops it
  // The farthest a chase stops from the player, whatever the bodies' sizes: a long snout still
  // comes within biting distance (a hunter's attack range is 3).
  static constexpr float kFarthestStop = 2.75f;

  void Start() override;
  void Update() override;

  // How far from the player's position this chaser's step stops.
  float stopDistance() const { return stopDistance_; }

 private:
  void Find(fb::GameObject& player);

  fb::TransformRef Player;
  float stopDistance_ = 0;
};

}  // namespace game
