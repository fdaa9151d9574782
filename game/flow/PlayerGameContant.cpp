/*
 * Switches two groups of scene objects, the menu's and the game's, on and off as wholes, with the
 * four one-sided calls as building blocks for the two complete switches.
 */
#include "game/flow/PlayerGameContant.h"

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(PlayerGameContant) {
  type.Field("gameContant", &PlayerGameContant::gameContant);
  type.Field("menuContant", &PlayerGameContant::menuContant);
  type.ClassField("instance", &PlayerGameContant::instance);
  type.Operation("AllGameItemsOff", &PlayerGameContant::AllGameItemsOff);
  type.Operation("AllGameItemsOn", &PlayerGameContant::AllGameItemsOn);
  type.Operation("MenuOff", &PlayerGameContant::MenuOff);
  type.Operation("MenuOn", &PlayerGameContant::MenuOn);
  type.Operation("MenuToGamePlay", &PlayerGameContant::MenuToGamePlay);
  type.Operation("GamePlayToMenu", &PlayerGameContant::GamePlayToMenu);
}

namespace {
void SetAll(List<ObjectRef>& objects, bool on) {
  for (ObjectRef& o : objects) o->SetActive(on);
}
}  // namespace

// Only the game list is forced off here; the menu list stays as the scene has it until one of the
// operations touches it.
void PlayerGameContant::Start() {
  instance = this;
  AllGameItemsOff();
}

void PlayerGameContant::AllGameItemsOff() {
  SetAll(gameContant, false);
}
void PlayerGameContant::AllGameItemsOn() {
  SetAll(gameContant, true);
}
void PlayerGameContant::MenuOff() {
  SetAll(menuContant, false);
}
void PlayerGameContant::MenuOn() {
  SetAll(menuContant, true);
}

// Off runs before on, so an object held in both lists ends up active.
void PlayerGameContant::MenuToGamePlay() {
  MenuOff();
  AllGameItemsOn();
}

void PlayerGameContant::GamePlayToMenu() {
  AllGameItemsOff();
  MenuOn();
}

}  // namespace game
