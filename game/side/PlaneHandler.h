#pragma once
#include "platform/core/Component.h"

namespace game {

// The parking zone of a bus stop: the bus ("Change") must stand in its trigger volume for five
// seconds; then the bus counts as parked and the zone switches itself off.
class PlaneHandler : public fb::Component {
 public:
  float countDown = 5;  // seconds still to stand in the zone
  bool start = false;   // the bus is inside and the countdown runs

  void Start() override;
  void Update() override;
  void OnTriggerEnter(fb::Collider& other) override;
  void OnTriggerExit(fb::Collider& other) override;
};

}  // namespace game
