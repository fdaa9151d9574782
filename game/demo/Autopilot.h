#pragma once
#include <optional>

#include "platform/math/Vec3.h"

namespace fb {
class GameObject;
class Transform;
}  // namespace fb

namespace game {

// Plays a level the way a player would, through the steering axes only: towards the checkpoint
// the direction arrow points at when there is one, else towards the nearest "Enemy"; on a bus
// route it pushes the bus from behind and circles while the bus stands in a bay.
class Autopilot {
 public:
  struct Axes {
    float horizontal = 0;
    float vertical = 0;
  };
  // This frame's axes; nullopt when there is nothing to steer for (no shark or no goal).
  std::optional<Axes> Steer();

 private:
  fb::Transform* Goal(fb::GameObject* shark);
  std::optional<Axes> SteerBus(fb::GameObject& shark);
  Axes Towards(fb::Transform& shark, fb::Vec3 goal) const;

  bool extending_ = false;
  bool checkpoint_ = false;
};

}  // namespace game
