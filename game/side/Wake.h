#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec3.h"

namespace fb {
class ParticleSystem;
}

namespace game {

// A trail of bubbles behind whatever moves: the particle system on this object streams while
// the object goes faster than `minSpeed`, and stops when it halts.
class Wake : public fb::Component {
 public:
  fb::Ref<fb::ParticleSystem> system;  // the stream; this object's own when unset
  float minSpeed = 1;                  // units per second

  void Start() override;
  void Update() override;

 private:
  fb::Vec3 last_;
};

}  // namespace game
