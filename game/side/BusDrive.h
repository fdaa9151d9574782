#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec3.h"

namespace game {

class WheelRotation;

// Lets the shark push the bus: while the "Player" touches it and swims into it (forward from
// behind, backward from the front), the bus rolls along its own forward axis, the street, at
// `grip` times the shark's swimming speed along that axis. Left alone it rolls out and stops.
class BusDrive : public fb::Component {
 public:
  float grip = 0.9f;          // share of the shark's speed the bus takes on
  float rollout = 1.2f;       // how fast the bus slows when left alone, per second
  float speed = 0;            // current speed along the bus's forward axis
  float wheelRadius = 0.52f;  // the wheels under the bus turn to match its speed

  void Start() override;
  void Update() override;
  void OnTriggerEnter(fb::Collider& other) override { OnTriggerStay(other); }
  void OnTriggerStay(fb::Collider& other) override;

 private:
  fb::ObjectRef pusher_;
  float pushedAt_ = -1;  // game time of the last contact with the pusher
  fb::Vec3 pusherLast_;  // where the pusher was a frame ago, while in contact
  bool tracking_ = false;
  std::vector<fb::Ref<WheelRotation>> wheels_;
};

}  // namespace game
