#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// The direction arrow: turns toward the class-level Target after every frame.
class LookAtTargetController : public fb::Component {
 public:
  static inline fb::Ref<LookAtTargetController> instance;
  static inline fb::TransformRef Target;
  fb::TransformRef target;  // the target at level start
  bool smooth = true;
  float damping = 6;  // per second

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
};

}  // namespace game
