#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/ValueBar.h"

namespace game {

class PlayerFishController;

// The HUD's health bar of the player's shark.
class PlayerUiControls : public fb::Component {
 public:
  static inline fb::Ref<PlayerUiControls> instance;
  fb::Ref<fb::ValueBar> bar;
  fb::Ref<PlayerFishController> player;

  void Awake() override;
  void AssignPlayer(PlayerFishController& p);
  void UpdatePlayerHealth();
};

}  // namespace game
