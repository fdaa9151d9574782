#pragma once
#include <optional>

namespace fb {
class GameObject;
class Transform;
}  // namespace fb

namespace game {

// Plays a level the way a player would, through the steering axes only: towards the checkpoint
// the direction arrow points at when there is one, else towards the nearest "Enemy".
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

  bool extending_ = false;
  bool checkpoint_ = false;
};

}  // namespace game
