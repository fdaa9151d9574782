#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec3.h"

namespace game {

// Chase camera: eases towards the shark's "PlayerPoint" marker and looks at its "PlayerLook" one.
// It never goes where the shark could not see it from: a sphere cast from the look marker to the
// eased spot pulls it in at once when solid scenery stands between (not hunters, targets or
// anything else that moves), and it eases back out as the way clears. It stays under the water's
// surface (the object tagged "WaterSurface").
class PlayerSharkCamera : public fb::Component {
 public:
  static inline fb::Ref<PlayerSharkCamera> instance;
  fb::TransformRef m_PlayerPoint;  // anchor
  fb::TransformRef m_Player;       // look target
  float speed = 0.9f;              // fraction of the gap closed per frame, not per second
  bool isplayerFOUND = false;
  float clearance = 0.35f;  // the camera's own size: it keeps this far from any surface
  float easeOut = 0.35f;    // seconds to win back most of a pulled-in distance

  void Awake() override;
  void LateUpdate() override;
  void Assignplayer();
  // A short shake of the view (bites, kills, blows), in degrees, dying out over `seconds` of
  // real time. A stronger shake takes over; a weaker one does not cut a strong one short.
  void Shake(float degrees, float seconds);

  // How far along its line to the shark the camera stands, as a share of the eased spot's.
  float reach() const { return reach_; }

 private:
  float Surface();

  fb::Vec3 followed_;  // the eased spot, as if nothing stood between
  float reach_ = 1;
  fb::TransformRef surface_;
  float shakeDegrees_ = 0;
  float shakeTime_ = 0;
  float shakeLeft_ = 0;
  float shakeClock_ = 0;
};

}  // namespace game
