#include "game/side/BusRoute.h"

#include <string>

#include "game/level/LevelContrller.h"
#include "game/level/UIManager.h"
#include "game/side/BusGate.h"
#include "game/side/ImageController.h"
#include "game/side/PassengerManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace game {

using namespace fb;

FB_COMPONENT(BusRoute) {
  type.Field("stops", &BusRoute::stops);
  type.Field("gauges", &BusRoute::gauges);
  type.Field("playerStart", &BusRoute::playerStart);
  type.Field("stopText", &BusRoute::stopText);
  type.Field("caption", &BusRoute::caption);
  type.Field("current", &BusRoute::current);
  type.Field("finished", &BusRoute::finished);
}

void BusRoute::Start() {
  current = 0;
  finished = false;
  // The gauges' flag and count are class-level and outlive a level left while parking.
  ImageController::isparked = false;
  ImageController::countup = 0;
  for (int i = 0; i < stops.Length(); ++i) stops[i]->SetActive(false);
  for (int i = 0; i < gauges.Length(); ++i) gauges[i]->SetActive(false);
  ShowStop(0);
  if (playerStart) {
    // The level's start point knows nothing of the bus: the shark starts behind it, facing it.
    if (GameObject* player = GameObject::FindWithTag("Player"))
      player->transform().SetPositionAndRotation(playerStart->position(), playerStart->rotation());
  }
  // The kill counter has written its own caption by now; a route without one plays on.
  if (LevelContrller::instance && !caption.empty())
    LevelContrller::instance->uiLevelText->SetText(caption);
}

void BusRoute::Update() {
  if (finished || !BusGate::instance->isbusparked) return;
  // Parked: the "park here" gauge has done its work while the passengers board.
  if (current < gauges.Length() && gauges[current]->activeSelf()) gauges[current]->SetActive(false);
  if (PassengerManager::Instance->CurrentStopPassengers > 0) return;
  if (current + 1 >= stops.Length()) {
    finished = true;
    UIManager::instance->OnLevelComplete();
    return;
  }
  // The door's parked flag belongs to one stop: at the next one the passengers wait again.
  stops[current]->SetActive(false);
  BusGate::instance->isbusparked = false;
  ShowStop(current + 1);
}

void BusRoute::ShowStop(int index) {
  current = index;
  stops[index]->SetActive(true);
  if (index < gauges.Length()) gauges[index]->SetActive(true);
  if (stopText)
    stopText->SetText("STOP " + std::to_string(index + 1) + "/" + std::to_string(stops.Length()));
}

}  // namespace game
