/*
 * Counts kills down and reports the end of the level to UIManager. Start overrides the scene's
 * TotalkILL with 1, so the first kill brings it to 0 and ends the level; while kills remain, the
 * spawner is switched on for another target.
 */
#include "game/level/LevelContrller.h"

#include "game/level/UIManager.h"
#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace game {

using namespace fb;

FB_COMPONENT(LevelContrller) {
  type.Field("Killtext", &LevelContrller::Killtext);
  type.Field("uiLevelText", &LevelContrller::uiLevelText);
  type.Field("CarSpawner", &LevelContrller::CarSpawner);
  type.Field("TotalkILL", &LevelContrller::TotalkILL);
  type.Field("UiText", &LevelContrller::UiText);
  type.ClassField("instance", &LevelContrller::instance);
  type.Operation("OnLevelComplete", &LevelContrller::OnLevelComplete);
}

void LevelContrller::Start() {
  TotalkILL = 1;
  instance = this;
  CarSpawner->SetActive(true);
  uiLevelText->SetText(Killtext);
}

void LevelContrller::OnLevelComplete() {
  TotalkILL -= 1;
  if (TotalkILL >= 1) {
    CarSpawner->SetActive(true);
    return;
  }
  // A Fault raised while ending the level is shown on the label instead of reaching the caller.
  try {
    UIManager::instance->OnLevelComplete();
  } catch (const Fault& f) {
    UiText->SetText(f.what());
  }
}

}  // namespace game
