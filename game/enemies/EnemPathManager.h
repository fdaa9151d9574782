#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// The pool of target paths: each child is a path whose pose is a spawn pose and whose children,
// but the last, are its waypoints.
class EnemPathManager : public fb::Component {
 public:
  static inline fb::Ref<EnemPathManager> instance;

  void Awake() override;
  fb::Transform& ReturnPath();
};

}  // namespace game
