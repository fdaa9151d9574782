#pragma once
#include <optional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Vec3.h"

namespace fb {
class GameObject;
class Transform;
}  // namespace fb

namespace game {

// Plays a level the way a player would, through the steering axes and the boost button: towards
// the checkpoint the direction arrow points at when there is one, else towards the nearest
// "Enemy" that is no hunter (the level's target), a hunter only when none is left; a target is
// met, on the boost, at the first point of its route the shark reaches first. On a bus route it
// pushes the bus from behind and circles while the bus stands in a bay. On the way it goes round
// or over whatever solid stands in the line (round a long wall by way of the corners of the walls
// it has met, the shortest way it can see), swerves around a hunter or a bomb that is close and
// closing (where there is water to swerve into), then takes up its course again, and holds the
// boost button while a hunter is near on the way to a gate.
class Autopilot {
 public:
  bool dodge = true;  // off: straight at the goal, through whatever is in the way

  struct Axes {
    float horizontal = 0;
    float vertical = 0;
    bool boost = false;  // the boost button held
  };
  // This frame's input; nullopt when there is nothing to steer for (no shark or no goal).
  std::optional<Axes> Steer();

 private:
  fb::Transform* Goal(fb::GameObject* shark);
  std::optional<Axes> SteerBus(fb::GameObject& shark);
  bool Chased(fb::GameObject& shark) const;
  Axes Towards(fb::Transform& shark, fb::Vec3 goal) const;
  std::optional<fb::Vec3> Swerve(fb::Transform& shark, fb::Vec3 goal, fb::GameObject* target);
  fb::Vec3 Detour(fb::Transform& shark, fb::Vec3 aim);
  fb::Vec3 Route(fb::Transform& shark, fb::Vec3 aim);
  void Learn(fb::GameObject& solid);
  std::vector<float> CornerWays(fb::Vec3 aim, float y);

  bool extending_ = false;
  bool checkpoint_ = false;
  fb::ObjectRef threat_;  // the nearest threat last frame, to tell whether it is closing
  float threatDistance_ = 0;
  fb::ObjectRef dodged_;  // the last hunter swerved around: not turned back for
  bool detouring_ = false;
  fb::Vec3 detour_;  // the way round a solid last chosen
  // The walls standing out of the water met so far in this level, and the corners to round them
  // by (a shark's width out), with which corner sees which (-1 not yet looked at).
  fb::ObjectRef level_;  // the shark they were met by: a new shark is a new level
  float planDepth_ = 0;  // just under the surface: what stands higher is a wall
  std::vector<fb::ObjectRef> walls_;
  std::vector<fb::Vec3> corners_;
  std::vector<signed char> sees_;
  int routing_ = -1;  // the corner headed for, -1 none
};

}  // namespace game
