#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec3.h"

namespace game {

// The player's shark: turns by the virtual axes and swims along its facing once the level lets it
// move. Its body, a sphere, is swept along each move and slides along whatever solid it meets,
// and the water's surface (the object tagged "WaterSurface") caps it. After a turn it levels
// itself: roll is always none, and pitch eases back while the stick is not held up or down.
class PlayerFishController : public fb::Component {
 public:
  float lookRateSpeed = 90;      // degrees per second at full deflection, pitch and yaw
  float activeForwarSpeed = 10;  // units per second; the boost button overwrites it
  int Life = 0;                  // health; the template's value is the bar's maximum
  float bodyRadius = 0.6f;       // the solid body's sphere
  float bodyAhead = 0.4f;        // its centre, this far ahead of the origin along the facing
  float levelTime = 0.6f;        // seconds for the pitch to ease most of the way back to level
  float maxPitch = 75;           // degrees, up or down
  // What the shark put into its swim this frame, before anything held it: a bus pushed from
  // behind holds the shark at its face, and rolls with this.
  fb::Vec3 swimVelocity;

  void Start() override;
  void Update() override;
  void EnemyAttack(int enemydamage);

 private:
  // Moves the body's centre from `from` towards `to`, sliding along what stands in the way.
  fb::Vec3 Slide(fb::Vec3 from, fb::Vec3 to) const;
  float Surface();

  fb::TransformRef surface_;
};

}  // namespace game
