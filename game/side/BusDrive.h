#pragma once
#include "platform/core/Component.h"

namespace game {

// Lets the shark push the bus: while the "Player" touches it, the bus rolls along its own
// forward axis (the street), at `pushSpeed` times how squarely the shark swims along it; left
// alone it rolls out and stops.
class BusDrive : public fb::Component {
 public:
  float pushSpeed = 9;  // units per second when pushed straight along the street
  float rollout = 1.2f; // how fast the bus slows when left alone, per second
  float speed = 0;      // current speed along the bus's forward axis

  void Update() override;
  void OnTriggerEnter(fb::Collider& other) override { OnTriggerStay(other); }
  void OnTriggerStay(fb::Collider& other) override;

 private:
  float pushedAt_ = -1;  // game time of the last push
};

}  // namespace game
