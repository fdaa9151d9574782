/*
 * Poses the model child from the animator's current state name and clip time. Each LateUpdate
 * computes an offset and a rotation from zero and writes them outright, so nothing accumulates
 * between frames and the model rests at its parent's origin. Looping motions use the fraction of
 * the clip time, while the roar and the death clamp it at one.
 */
#include "game/enemies/HunterPose.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace game {

using namespace fb;

FB_COMPONENT(HunterPose) {
  type.Field("model", &HunterPose::model);
  type.Field("stride", &HunterPose::stride);
  type.Field("lunge", &HunterPose::lunge);
  type.Field("rear", &HunterPose::rear);
}

void HunterPose::LateUpdate() {
  Ref<Animator> anim = GetComponent<Animator>();
  const std::string& state = anim->CurrentState();
  double t = anim->NormalizedTime();
  // Fraction of the current loop: a time of 2.25 gives 0.25.
  float cycle = static_cast<float>(t - std::floor(t));
  constexpr float kTau = 6.2831853f;
  Vec3 offset;
  Vec3 euler;
  if (state == "Follow") {
    // Ten strides over the walk clip, matching its footstep events.
    float s = std::sin(cycle * kTau * 10);
    // The absolute value lifts the body twice per stride, while the signed roll below leans it 3
    // degrees to one side and then the other.
    offset.y = std::abs(s) * stride;
    euler.z = s * 3;
  } else if (state == "Attack") {
    // Thrust and snap at the moment the clip ends its cycle's bite.
    float k = std::pow(std::max(0.f, std::sin(cycle * kTau * 0.5f)), 3.f);
    // The cube keeps the thrust short: k is 1 at mid-cycle but only about 0.35 at a quarter. With
    // the defaults the peak is 0.9 forward, 0.12 down and 12 degrees of pitch.
    offset.z = k * lunge;
    offset.y = -k * stride;
    euler.x = k * 12;
  } else if (state == "Roar") {
    // Rises to full height halfway through and is back to level at the clip's end, where the clamp
    // holds it.
    float k = std::sin(std::min(1.f, static_cast<float>(t)) * kTau * 0.5f);
    euler.x = -k * rear;
    offset.y = k * stride;
  } else if (state == "Death") {
    // Grows evenly and then stays at 1, so the body remains rolled 90 degrees and, by default,
    // 0.48 lower.
    float k = std::min(1.f, static_cast<float>(t));
    euler.z = k * 90;
    offset.y = -k * stride * 4;
  } else {
    offset.y = std::sin(static_cast<float>(anim->NormalizedTime()) * kTau) * stride * 0.3f;
  }
  model->SetLocalPosition(offset);
  model->SetLocalRotation(Quat::Euler(euler));
}

}  // namespace game
