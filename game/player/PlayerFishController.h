#pragma once
#include "platform/core/Component.h"

namespace game {

// The player's shark: turns by the virtual axes and swims along its facing once the level lets it
// move. Moves its transform directly; no physics.
class PlayerFishController : public fb::Component {
 public:
  float lookRateSpeed = 90;      // degrees per second at full deflection, pitch and yaw
  float activeForwarSpeed = 10;  // units per second; the boost button overwrites it
  int Life = 0;                  // health; the template's value is the bar's maximum

  void Start() override;
  void Update() override;
  void EnemyAttack(int enemydamage);
};

}  // namespace game
