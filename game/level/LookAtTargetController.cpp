#include "game/level/LookAtTargetController.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Quat.h"

namespace game {

using namespace fb;

FB_COMPONENT(LookAtTargetController) {
  type.Field("target", &LookAtTargetController::target);
  type.Field("smooth", &LookAtTargetController::smooth);
  type.Field("damping", &LookAtTargetController::damping);
  type.ClassField("instance", &LookAtTargetController::instance);
  type.ClassField("Target", &LookAtTargetController::Target);
}

void LookAtTargetController::Awake() {
  instance = this;
}

// A checkpoint chain switched on with the level sets its target before this first frame; an arrow
// with no target of its own keeps it, or checkpoint levels would have no arrow.
void LookAtTargetController::Start() {
  if (target) Target = target;
}

void LookAtTargetController::LateUpdate() {
  Transform* to = Target.Get();
  if (!to) return;
  if (smooth) {
    Quat look = Quat::LookRotation(to->position() - transform().position(), Vec3::Up(),
                                   transform().rotation());
    float t = std::min(Time::deltaTime() * damping, 1.0f);
    transform().SetRotation(Quat::Slerp(transform().rotation(), look, t));
  } else {
    transform().LookAt(to->position(), Vec3::Up());
  }
}

}  // namespace game
