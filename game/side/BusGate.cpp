/*
 * Takes in each STAG object that enters the trigger: its removal is scheduled, PassengerManager is
 * updated, and its cash is shown in a popup and added through UIManager. Other components reach
 * the parked flag through instance, which Awake sets, so they must not use it earlier.
 */
#include "game/side/BusGate.h"

#include <string>

#include "game/level/UIManager.h"
#include "game/side/AnimalController.h"
#include "game/side/PassengerManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

namespace game {

using namespace fb;

FB_COMPONENT(BusGate) {
  type.Field("isbusparked", &BusGate::isbusparked);
  type.Field("cashtext", &BusGate::cashtext);
  type.Field("panel", &BusGate::panel);
  type.ClassField("instance", &BusGate::instance);
}

void BusGate::Awake() {
  isbusparked = false;
  instance = this;
}

void BusGate::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("STAG")) return;
  GameObject& passenger = other.gameObject();
  // Removal waits for the end of the frame, so the passenger's cash is still there to read.
  GameObject::Destroy(passenger);
  PassengerManager::Instance->CurrentMinus();
  PassengerManager::Instance->PassengerCheck();
  // Relies on each STAG object carrying an AnimalController.
  const int cash = passenger.GetComponent<AnimalController>()->cash;
  GameObject& popup = GameObject::Instantiate(cashtext, panel->transform());
  // The template's first child must hold the Text; a cash of 50 reads "+50".
  popup.GetChild(0).GetComponent<Text>()->SetText("+" + std::to_string(cash));
  UIManager::instance->CashAdd(cash);
}

}  // namespace game
