#include "game/level/LookAtTargetController.h"

#include <algorithm>
#include <cmath>

#include "game/level/MissionGoal.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Trig.h"

namespace game {

using namespace fb;

FB_COMPONENT(LookAtTargetController) {
  type.Field("target", &LookAtTargetController::target);
  type.Field("smooth", &LookAtTargetController::smooth);
  type.Field("damping", &LookAtTargetController::damping);
  type.Field("tilt", &LookAtTargetController::tilt);
  type.Field("fadeNear", &LookAtTargetController::fadeNear);
  type.Field("fadeFar", &LookAtTargetController::fadeFar);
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
  fullScale_ = transform().localScale();
}

void LookAtTargetController::LateUpdate() {
  Transform* to = Target.Get();
  // Hunts and the bus stop give the arrow no target of their own: it shows their goal.
  if (!to) to = MissionGoal::Current(MissionGoal::Player());
  if (!to) return;
  Fade(to->position());
  Quat look = Aim(to->position());
  if (smooth) {
    float t = std::min(Time::deltaTime() * damping, 1.0f);
    transform().SetRotation(Quat::Slerp(transform().rotation(), look, t));
  } else {
    transform().SetRotation(look);
  }
}

void LookAtTargetController::Fade(Vec3 goal) {
  if (fadeFar <= fadeNear) return;
  float d = Vec3::Distance(transform().position(), goal);
  float k = std::clamp((d - fadeNear) / (fadeFar - fadeNear), 0.0f, 1.0f);
  transform().SetLocalScale(fullScale_ * k);
}

Quat LookAtTargetController::Aim(Vec3 goal) const {
  Vec3 way = goal - transform().position();
  if (tilt == 0) return Quat::LookRotation(way, Vec3::Up(), transform().rotation());
  // The way on the ground, in the frame of the view the arrow rides under.
  Transform* view = transform().parent();
  Vec3 ahead = view ? view->forward() : Vec3::Forward();
  ahead.y = 0;
  if (ahead.Magnitude() < 1e-4f) ahead = Vec3::Forward();  // a view straight down: keep north
  ahead = ahead.Normalized();
  Vec3 right = Vec3::Cross(Vec3::Up(), ahead);
  float x = Vec3::Dot(way, right), z = Vec3::Dot(way, ahead);
  if (x * x + z * z < 1e-8f) return transform().rotation();  // on the goal: no way to show
  float a = tilt * 3.14159265f / 180.f;
  Vec3 raised = ahead * fb::Cos(a) + Vec3::Up() * fb::Sin(a);
  Vec3 face = Vec3::Cross(raised, right);  // the plane's normal, toward the viewer
  return Quat::LookRotation(right * x + raised * z, face, transform().rotation());
}

}  // namespace game
