#pragma once
#include "game/level/WholeNumber.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// Counts the passengers waiting at the stop.
class PassengerManager : public fb::Component {
 public:
  static inline fb::Ref<PassengerManager> Instance;
  int CurrentStopPassengers = 0;
  int maxpassengers = 3;  // a passenger group draws fewer than this many (4 once created)

  void Awake() override;
  void CurrentInitialized(int currentval) {
    CurrentStopPassengers = SaturatingAdd(CurrentStopPassengers, currentval);
  }
  void CurrentMinus() { CurrentStopPassengers = SaturatingAdd(CurrentStopPassengers, -1); }
  void PassengerCheck() {}
  int ReturnCurrentPassengers() const { return CurrentStopPassengers; }
  int Returmaxpassengers() const { return maxpassengers; }
};

}  // namespace game
