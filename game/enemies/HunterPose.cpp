#include "game/enemies/HunterPose.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Quat.h"
#include "platform/math/Trig.h"
#include "platform/math/Vec3.h"

namespace game {

using namespace fb;

FB_COMPONENT(HunterPose) {
  type.Field("model", &HunterPose::model);
  type.Field("tail", &HunterPose::tail);
  type.Field("jaw", &HunterPose::jaw);
  type.Field("legsFront", &HunterPose::legsFront);
  type.Field("legsBack", &HunterPose::legsBack);
  type.Field("stride", &HunterPose::stride);
  type.Field("lunge", &HunterPose::lunge);
  type.Field("rear", &HunterPose::rear);
  type.Field("strokes", &HunterPose::strokes);
  type.Field("tailSwing", &HunterPose::tailSwing);
  type.Field("legSwing", &HunterPose::legSwing);
  type.Field("jawOpen", &HunterPose::jawOpen);
  type.Field("sway", &HunterPose::sway);
}

void HunterPose::LateUpdate() {
  Ref<Animator> anim = GetComponent<Animator>();
  const std::string& state = anim->CurrentState();
  double t = anim->NormalizedTime();
  float cycle = static_cast<float>(t - std::floor(t));
  constexpr float kTau = 6.2831853f;
  // Everything follows the clip's own time, so the pose is the same at any frame rate and the
  // strokes land on the footstep events.
  Vec3 offset;
  Vec3 euler;
  float stroke = 0;   // phase of the swim cycle
  float beat = 0.3f;  // share of the full tail sweep and paddle
  float open = 0;     // share of the full gape
  if (state == "Follow") {
    stroke = cycle * kTau * strokes;
    beat = 1;
    offset.y = std::abs(fb::Sin(stroke)) * stride;
    euler.z = fb::Sin(stroke) * 3;
  } else if (state == "Attack") {
    // Thrust and snap at the moment the clip ends its cycle's bite: the jaws gape as the head
    // goes in and shut in the last fifth.
    float k = std::pow(std::max(0.f, fb::Sin(cycle * kTau * 0.5f)), 3.f);
    offset.z = k * lunge;
    offset.y = -k * stride;
    euler.x = k * 12;
    stroke = cycle * kTau * 2;
    beat = 1.3f;
    open = cycle < 0.8f ? cycle / 0.8f : (1 - cycle) / 0.2f;
  } else if (state == "Roar") {
    float k = fb::Sin(std::min(1.f, static_cast<float>(t)) * kTau * 0.5f);
    euler.x = -k * rear;
    offset.y = k * stride;
    open = 1.2f * k;
  } else if (state == "Death") {
    float k = std::min(1.f, static_cast<float>(t));
    euler.z = k * 90;
    offset.y = -k * stride * 4;
    open = 0.5f * k;
    beat = 0;
  } else {
    stroke = static_cast<float>(t) * kTau;
    offset.y = fb::Sin(stroke) * stride * 0.3f;
  }
  const float wave = fb::Sin(stroke);
  // The body turns against the tail, as a swimmer's does.
  euler.y = -sway * beat * wave;
  model->SetLocalPosition(offset);
  model->SetLocalRotation(Quat::Euler(euler));

  tailAngle_ = tailSwing * beat * fb::Sin(stroke - 0.8f);
  jawAngle_ = jawOpen * std::clamp(open, 0.f, 1.2f);
  if (tail) tail->SetLocalRotation(Quat::Euler(0, tailAngle_, 0));
  if (jaw) jaw->SetLocalRotation(Quat::Euler(jawAngle_, 0, 0));
  if (legsFront) legsFront->SetLocalRotation(Quat::Euler(legSwing * beat * wave, 0, 0));
  if (legsBack) legsBack->SetLocalRotation(Quat::Euler(-legSwing * beat * wave, 0, 0));
}

}  // namespace game
