#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace game {

// The shark's bite: keeps attacking while an "Enemy" body is in its trigger volume (the jaws),
// damages it when the attack animation lands the bite, and completes the level on touching a
// "Mark".
class SharkAttackController : public fb::Component {
 public:
  fb::List<int> rexl{15, 20, 30};  // bite damage by bite level
  int RexLevel = 0;
  int BiteForce = 0;
  bool ObjectNear = false;
  fb::ObjectRef Ally;  // the enemy a landing bite damages

  void Start() override;
  void OnTriggerEnter(fb::Collider& other) override;
  void OnTriggerStay(fb::Collider& other) override;
  void OnTriggerExit(fb::Collider& other) override;
  void EndAttack();

 private:
  static bool InJaws(const fb::Collider& other);
};

}  // namespace game
