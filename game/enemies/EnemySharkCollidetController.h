#pragma once
#include "platform/core/Component.h"

namespace game {

// Patrol while the player is outside the detection zone, chase while inside.
class EnemySharkCollidetController : public fb::Component {
 public:
  void OnTriggerEnter(fb::Collider& other) override;
  void OnTriggerExit(fb::Collider& other) override;

 private:
  void Chase(bool on);
};

}  // namespace game
