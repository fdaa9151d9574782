/*
 * Mirrors the Life of one player on a value bar. AssignPlayer must run before UpdatePlayerHealth,
 * which reads Life through the handle stored there.
 */
#include "game/player/PlayerUiControls.h"

#include "game/player/PlayerFishController.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(PlayerUiControls) {
  type.Field("bar", &PlayerUiControls::bar);
  type.Field("player", &PlayerUiControls::player);
  type.ClassField("instance", &PlayerUiControls::instance);
  type.Operation("UpdatePlayerHealth", &PlayerUiControls::UpdatePlayerHealth);
}

void PlayerUiControls::Awake() {
  instance = this;
}

void PlayerUiControls::AssignPlayer(PlayerFishController& p) {
  player = &p;
  // Life at assignment becomes the full mark: a player assigned with 60 starts with a full bar.
  bar->SetMaxValue(p.Life);
  bar->SetCurrentValue(p.Life);
}

void PlayerUiControls::UpdatePlayerHealth() {
  bar->SetCurrentValue(player->Life);
}

}  // namespace game
