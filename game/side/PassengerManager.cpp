/*
 * Publishes the waiting-passenger counter through a shared instance and exposes its operations by
 * name.
 */
#include "game/side/PassengerManager.h"

#include "platform/data/ComponentRegistry.h"

namespace game {

FB_COMPONENT(PassengerManager) {
  type.Field("CurrentStopPassengers", &PassengerManager::CurrentStopPassengers);
  type.Field("maxpassengers", &PassengerManager::maxpassengers);
  type.ClassField("Instance", &PassengerManager::Instance);
  type.Operation("CurrentInitialized", &PassengerManager::CurrentInitialized);
  type.Operation("CurrentMinus", &PassengerManager::CurrentMinus);
  type.Operation("PassengerCheck", &PassengerManager::PassengerCheck);
}

void PassengerManager::Awake() {
  // The last manager to wake becomes the shared instance.
  Instance = this;
  // Replaces any value set earlier, including the default of 3.
  maxpassengers = 4;
}

}  // namespace game
