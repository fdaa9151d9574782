/*
 * Counts a level's kills and, once none are needed, completes the level if the kill is its
 * mission. OnLevelComplete either switches the spawner on again or asks IsHunt, which reads the
 * bus and look-at target at that moment.
 */
#include "game/level/LevelContrller.h"

#include "game/level/CheckPoint.h"
#include "game/level/LookAtTargetController.h"
#include "game/level/UIManager.h"
#include "game/side/BusGate.h"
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
  // Overrides the header's 2 and any value from the scene, so the first kill already brings the
  // count to 0.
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
  if (!IsHunt()) return;
  try {
    UIManager::instance->OnLevelComplete();
  } catch (const Fault& f) {
    // A Fault thrown while completing ends here as on-screen text and does not reach the caller.
    UiText->SetText(f.what());
  }
}

bool LevelContrller::IsHunt() {
  // A level with a bus route or a chain of gates is won there; its target is only worth coins.
  BusGate* bus = BusGate::instance.Get();
  if (bus && bus->gameObject().activeInHierarchy()) return false;
  Transform* goal = LookAtTargetController::Target.Get();
  // Without an active goal nothing marks a chain, so the level counts as a hunt.
  if (!goal || !goal->gameObject().activeInHierarchy()) return true;
  return !goal->gameObject().GetComponent<CheckPoint>() && !goal->gameObject().CompareTag("Mark");
}

}  // namespace game
