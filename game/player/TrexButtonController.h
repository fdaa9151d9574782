#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// The HUD's action buttons (attack, boost, roar) and Left Control as a second attack key.
class TrexButtonController : public fb::Component {
 public:
  static inline fb::Ref<TrexButtonController> instance;
  fb::ObjectRef Player;  // the shark's root, set when it starts

  void Awake() override;
  void Update() override;
  void OnAttackButtonEnter();
  void OnBoastButtonEnter();
  void OnBoastButtonExit();
  void OnRoarButtonPlay();
  void PlayerAssiner(fb::GameObject& pl);

  bool boosting() const { return isBost; }

 private:
  bool isBost = false;
};

}  // namespace game
